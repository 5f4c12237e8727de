#pragma once
// Adding to the end of a file, for logs that only ever grow.
#include <string>

namespace fw {

class FileAppender {
public:
    virtual ~FileAppender() = default;
    // Adds the bytes at the end of the file (made when missing) without
    // reading or rewriting what it holds; false when they could not be written.
    virtual bool AppendToFile(const std::string& path, const std::string& bytes) = 0;
};

}  // namespace fw
