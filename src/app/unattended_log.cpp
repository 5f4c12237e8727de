/*
 * Appends one timestamped line, time and text two spaces apart, CRLF-ended.
 */
#include "app/unattended_log.h"

namespace fw {

bool UnattendedLog::Add(const std::string& line) {
    return files_.AppendToFile(path_, clock_.DateTimeText(clock_.Now()) + "  " + line + "\r\n");
}

}  // namespace fw
