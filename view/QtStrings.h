// Conversions between the program's byte strings and Qt's strings. File names, messages and
// typed texts are UTF-8 on both sides.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace tolvane {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string S(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tolvane
