#pragma once
// Lines for whoever started the program from a console: the program is a
// window program, so it writes to the output it was given (a file or a pipe
// when redirected) or, failing that, attaches to its parent's console.
#include <windows.h>

#include <string>

namespace fw::win32 {

class ConsoleOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // One Windows-1252 line; the line end is added. Nothing happens when the
    // program has nowhere to write.
    void WriteLine(const std::string& line);
    // The same for a text of CR LF lines.
    void Write(const std::string& text);

private:
    HANDLE output_ = nullptr;
    bool console_ = false;   // a console (wide text), not a file or pipe (UTF-8)
    bool attached_ = false;  // attached to the parent's console, detached at the end
};

}  // namespace fw::win32
