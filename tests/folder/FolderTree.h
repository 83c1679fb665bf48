// Small folder trees for the folder comparison's tests, each written from a list of nodes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tolvane::testing {

struct TreeNode {
    enum class Type { File, Folder, Link };
    std::string path;
    std::string bytes;  // a file's contents, or a link's target
    Type type = Type::File;
};

inline TreeNode File(std::string path, std::string bytes) {
    return {std::move(path), std::move(bytes), TreeNode::Type::File};
}
inline TreeNode Folder(std::string path) {
    return {std::move(path), "", TreeNode::Type::Folder};
}
inline TreeNode Link(std::string path, std::string target) {
    return {std::move(path), std::move(target), TreeNode::Type::Link};
}

// Makes root (and the folders above each node) and the nodes in it.
inline void WriteTree(const std::filesystem::path& root, const std::vector<TreeNode>& nodes) {
    std::filesystem::create_directories(root);
    for (const TreeNode& node : nodes) {
        const std::filesystem::path path = root / node.path;
        std::filesystem::create_directories(path.parent_path());
        switch (node.type) {
            case TreeNode::Type::File:
                std::ofstream(path, std::ios::binary) << node.bytes;
                break;
            case TreeNode::Type::Folder:
                std::filesystem::create_directories(path);
                break;
            case TreeNode::Type::Link:
                if (::symlink(node.bytes.c_str(), path.c_str()) != 0) std::abort();
                break;
        }
    }
}

}  // namespace tolvane::testing
