// Starts the trainer in the folder of its word lists: the trainer reads Dane\ under
// its working folder. A teacher's own lists come first, in the per-user folder that
// `pisomir-lista przygotuj` fills (%APPDATA%\Pisomir); otherwise the lists installed
// beside the programs. The Start-menu and desktop shortcuts start this.
#include <windows.h>

#include <string>

namespace {

std::wstring ownFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring variable(const wchar_t *name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(name, value.data(), length);
    value.resize(written < length ? written : 0);
    return value;
}

bool isFolder(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    const std::wstring programs = ownFolder();
    const std::wstring appData = variable(L"APPDATA");
    const std::wstring own = appData + L"\\Pisomir";
    const std::wstring folder = !appData.empty() && isFolder(own + L"\\Dane") ? own : programs;

    // The command line is passed on: the trainer's own name, then whatever followed ours.
    const wchar_t *line = GetCommandLineW();
    const wchar_t *rest = line;
    for (bool quoted = false; *rest && (quoted || (*rest != L' ' && *rest != L'\t')); ++rest) {
        if (*rest == L'"')
            quoted = !quoted;
    }
    const std::wstring trainer = programs + L"\\pisomir.exe";
    std::wstring command = L"\"" + trainer + L"\"" + rest;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(show);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(trainer.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        const std::wstring message = L"Nie można uruchomić " + trainer;
        MessageBoxW(nullptr, message.c_str(), L"Pisomir 2.0", MB_ICONERROR | MB_OK);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
