// barelauncher COMMANDFILE FOLDER COUNT [PAUSE_MS] [--wait-line]: starts the
// game COUNT times in a row the way the program does (the command line read
// from COMMANDFILE as Windows-1252 text, FOLDER as its current folder, a
// hidden window), waits for each process's end and then PAUSE_MS (2000)
// before the next start. Nothing else happens between two games, so the
// time between one game's end and the next one's start is what Windows (or
// Wine) needs for that alone. With --wait-line it prints "ready" and starts
// the first game only when a line arrives on its input, so that the time
// from a request to the first start can be set beside the program's.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring WideFromCp1252(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The first line of the file, without its line end.
bool ReadCommandLine(const wchar_t* path, std::wstring& commandLine) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t end = text.find_first_of("\r\n");
    commandLine = WideFromCp1252(text.substr(0, end));
    return !commandLine.empty();
}

// One game from start to end; false when it could not be started.
bool RunOnce(const std::wstring& commandLine, const std::wstring& folder) {
    std::vector<wchar_t> command(commandLine.begin(), commandLine.end());
    command.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &created)) {
        std::fwprintf(stderr, L"barelauncher: CreateProcess failed (%lu)\n", ::GetLastError());
        return false;
    }
    ::CloseHandle(created.hThread);
    ::WaitForSingleObject(created.hProcess, INFINITE);
    ::CloseHandle(created.hProcess);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fwprintf(stderr,
                      L"usage: barelauncher COMMANDFILE FOLDER COUNT [PAUSE_MS] [--wait-line]\n");
        return 2;
    }
    std::wstring commandLine;
    if (!ReadCommandLine(argv[1], commandLine)) {
        std::fwprintf(stderr, L"barelauncher: no command line in %ls\n", argv[1]);
        return 2;
    }
    const std::wstring folder = argv[2];
    const long count = std::wcstol(argv[3], nullptr, 10);
    long pauseMs = 2000;
    bool waitLine = false;
    for (int i = 4; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--wait-line") == 0) {
            waitLine = true;
        } else {
            pauseMs = std::wcstol(argv[i], nullptr, 10);
        }
    }
    if (waitLine) {
        std::printf("ready\n");
        std::fflush(stdout);
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            return 2;
        }
    }
    for (long i = 0; i < count; ++i) {
        if (i > 0) {
            ::Sleep(static_cast<DWORD>(pauseMs));
        }
        if (!RunOnce(commandLine, folder)) {
            return 1;
        }
    }
    return 0;
}
