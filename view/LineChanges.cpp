#include "view/LineChanges.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tolvane {
namespace {

// Lines whose middles hold more token pairs than this are compared by their common start and
// end tokens only; lines longer than kMaxTokenBytes by their common first and last characters.
constexpr std::size_t kMaxTokenCells = 1 << 16;
constexpr std::size_t kMaxTokenBytes = 1 << 16;
// Only this much of a line goes into its signature for pairing.
constexpr std::size_t kSignatureBytes = 1 << 12;
// Two lines pair when at least this share of their character pairs is common.
constexpr double kPairingSimilarity = 0.4;

enum class TokenClass { Word, Space, Other };

TokenClass ClassOf(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ' || byte == '\t') return TokenClass::Space;
    // Bytes of multi-byte characters (and bytes that are not UTF-8) belong to words, so a token
    // boundary never falls inside a character.
    if (byte >= 0x80 || byte == '_' || (byte >= '0' && byte <= '9') ||
        ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'))
        return TokenClass::Word;
    return TokenClass::Other;
}

// Words, runs of blanks, and single other characters, as byte ranges.
std::vector<ByteRange> Tokens(std::string_view line) {
    std::vector<ByteRange> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const TokenClass kind = ClassOf(line[i]);
        std::size_t end = i + 1;
        if (kind != TokenClass::Other) {
            while (end < line.size() && ClassOf(line[end]) == kind)
                ++end;
        }
        tokens.push_back({i, end});
        i = end;
    }
    return tokens;
}

std::string_view Text(std::string_view line, const ByteRange& r) {
    return line.substr(r.from, r.to - r.from);
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Adds what is left of a and b once their common first and last characters are taken off.
void AddNarrowed(std::string_view oldLine, ByteRange a, std::string_view newLine, ByteRange b,
                 ChangedBytes& out) {
    // A cut must not fall inside a character on either side.
    auto splits = [&](std::size_t atOld, std::size_t atNew) {
        return (atOld < oldLine.size() && IsContinuation(oldLine[atOld])) ||
               (atNew < newLine.size() && IsContinuation(newLine[atNew]));
    };
    std::size_t head = 0;
    while (a.from + head < a.to && b.from + head < b.to &&
           oldLine[a.from + head] == newLine[b.from + head])
        ++head;
    while (head > 0 && splits(a.from + head, b.from + head))
        --head;
    a.from += head;
    b.from += head;
    std::size_t tail = 0;
    while (a.to - tail > a.from && b.to - tail > b.from &&
           oldLine[a.to - 1 - tail] == newLine[b.to - 1 - tail])
        ++tail;
    while (tail > 0 && splits(a.to - tail, b.to - tail))
        --tail;
    a.to -= tail;
    b.to -= tail;
    if (a.from < a.to) out.oldLine.push_back(a);
    if (b.from < b.to) out.newLine.push_back(b);
}

// Which tokens of each side belong to a longest common sequence of tokens.
void CommonTokens(std::string_view oldLine, const std::vector<ByteRange>& a,
                  std::string_view newLine, const std::vector<ByteRange>& b, std::vector<bool>& inA,
                  std::vector<bool>& inB) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    inA.assign(n, false);
    inB.assign(m, false);
    std::size_t head = 0;
    while (head < n && head < m && Text(oldLine, a[head]) == Text(newLine, b[head])) {
        inA[head] = inB[head] = true;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head &&
           Text(oldLine, a[n - 1 - tail]) == Text(newLine, b[m - 1 - tail])) {
        inA[n - 1 - tail] = inB[m - 1 - tail] = true;
        ++tail;
    }
    const std::size_t rows = n - head - tail;
    const std::size_t cols = m - head - tail;
    if (rows == 0 || cols == 0 || rows * cols > kMaxTokenCells) return;
    // lengths[i][j]: the longest common sequence of the middle tokens from i and j on.
    std::vector<std::uint32_t> lengths((rows + 1) * (cols + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return lengths[i * (cols + 1) + j];
    };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = cols; j-- > 0;) {
            if (Text(oldLine, a[head + i]) == Text(newLine, b[head + j]))
                at(i, j) = at(i + 1, j + 1) + 1;
            else
                at(i, j) = std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows && j < cols) {
        if (Text(oldLine, a[head + i]) == Text(newLine, b[head + j])) {
            inA[head + i] = inB[head + j] = true;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// A line's character pairs (and characters) hashed into 256 bits.
using Signature = std::array<std::uint64_t, 4>;

Signature SignatureOf(std::string_view line) {
    line = line.substr(0, kSignatureBytes);
    Signature s{};
    auto set = [&](unsigned value) { s[(value >> 6) & 3] |= std::uint64_t{1} << (value & 63); };
    unsigned previous = 0;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        set(byte * 31u);
        set((previous * 131u + byte) * 2654435761u >> 24);
        previous = byte;
    }
    return s;
}

double Similarity(const Signature& a, const Signature& b) {
    int common = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        common += std::popcount(a[i] & b[i]);
        either += std::popcount(a[i] | b[i]);
    }
    return either == 0 ? 0.0 : static_cast<double>(common) / either;
}

}  // namespace

ChangedBytes ChangedParts(std::string_view oldLine, std::string_view newLine) {
    ChangedBytes out;
    if (oldLine.size() > kMaxTokenBytes || newLine.size() > kMaxTokenBytes) {
        if (oldLine != newLine)
            AddNarrowed(oldLine, {0, oldLine.size()}, newLine, {0, newLine.size()}, out);
        return out;
    }
    const std::vector<ByteRange> a = Tokens(oldLine);
    const std::vector<ByteRange> b = Tokens(newLine);
    std::vector<bool> inA;
    std::vector<bool> inB;
    CommonTokens(oldLine, a, newLine, b, inA, inB);
    // Between two common tokens, the tokens of each side that are not common replaced one
    // another.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        const std::size_t i0 = i;
        const std::size_t j0 = j;
        while (i < a.size() && !inA[i])
            ++i;
        while (j < b.size() && !inB[j])
            ++j;
        const std::size_t oldAt = i0 < a.size() ? a[i0].from : oldLine.size();
        const std::size_t newAt = j0 < b.size() ? b[j0].from : newLine.size();
        const ByteRange oldRun{oldAt, i > i0 ? a[i - 1].to : oldAt};
        const ByteRange newRun{newAt, j > j0 ? b[j - 1].to : newAt};
        if (oldRun.from < oldRun.to || newRun.from < newRun.to)
            AddNarrowed(oldLine, oldRun, newLine, newRun, out);
        if (i < a.size()) ++i;
        if (j < b.size()) ++j;
    }
    return out;
}

std::vector<int> PairLines(const std::vector<std::string_view>& oldLines,
                           const std::vector<std::string_view>& newLines) {
    const std::size_t n = oldLines.size();
    const std::size_t m = newLines.size();
    std::vector<int> pairs(n, -1);
    if (n == 0 || m == 0 || n > kMaxPairedLines || m > kMaxPairedLines) return pairs;
    std::vector<Signature> newSignatures;
    newSignatures.reserve(m);
    for (std::string_view line : newLines)
        newSignatures.push_back(SignatureOf(line));
    // best[i][j]: the greatest total similarity of pairs among old lines from i and new lines
    // from j on; a pair counts only when its lines are alike enough.
    std::vector<float> similarity(n * m);
    for (std::size_t i = 0; i < n; ++i) {
        const Signature s = SignatureOf(oldLines[i]);
        for (std::size_t j = 0; j < m; ++j)
            similarity[i * m + j] = static_cast<float>(Similarity(s, newSignatures[j]));
    }
    std::vector<float> best((n + 1) * (m + 1), 0.0f);
    auto at = [&](std::size_t i, std::size_t j) -> float& { return best[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            float value = std::max(at(i + 1, j), at(i, j + 1));
            const float s = similarity[i * m + j];
            if (s >= kPairingSimilarity) value = std::max(value, at(i + 1, j + 1) + s);
            at(i, j) = value;
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        const float s = similarity[i * m + j];
        if (s >= kPairingSimilarity && at(i, j) == at(i + 1, j + 1) + s) {
            pairs[i] = static_cast<int>(j);
            ++i;
            ++j;
        } else if (at(i, j) == at(i + 1, j)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

}  // namespace tolvane
