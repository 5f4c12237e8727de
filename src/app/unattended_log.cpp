#include "app/unattended_log.h"

namespace fw {

bool UnattendedLog::Add(const std::string& line) {
    std::string text = files_.ReadFile(path_).value_or(std::string());
    text += clock_.DateTimeText(clock_.Now()) + "  " + line + "\r\n";
    return files_.WriteFileAtomic(path_, text);
}

}  // namespace fw
