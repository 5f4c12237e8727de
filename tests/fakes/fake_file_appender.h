#pragma once
// Appending on the fake file system: the bytes go at the end of what the
// file holds, under the same rules as a write (the folder must exist and
// take files). What the file holds is taken without reading it, as a file
// another program holds open unreadable can still be appended to.
#include <string>

#include "common/text.h"
#include "fakes/fake_file_system.h"
#include "platform/file_appender.h"

namespace fw::testing {

class FakeFileAppender : public FileAppender {
public:
    explicit FakeFileAppender(FakeFileSystem& files) : files_(files) {}

    bool AppendToFile(const std::string& path, const std::string& bytes) override {
        const auto all = files_.Snapshot();
        const auto held = all.find(ToLowerAscii(path));
        return files_.WriteFileAtomic(path, (held == all.end() ? "" : held->second) + bytes);
    }

private:
    FakeFileSystem& files_;
};

}  // namespace fw::testing
