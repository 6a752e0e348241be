#pragma once
// A plain-text diagnostic log in the private data folder, "/logs/DebugLog.txt". Each line is
// the real time since the application started (seconds, as a single-precision float in general
// format: at most seven significant digits, "." as separator), four spaces, and the message as
// given, nothing escaped. The level controller clears it at every level start.

#include <string>

class MyLogger {
public:
    MyLogger() = delete;

    static constexpr const char* kLogFolder = "/logs";
    static constexpr const char* kLogFile = "/logs/DebugLog.txt";
    static constexpr const char* kSeparator = "    ";
    static constexpr int kTimeStampDigits = 7;

    // Appends one line, creating the folder and the file if needed. Returns false when the file
    // system refused (the file is closed either way).
    static bool Write(const std::string& str);
    // Deletes the log file if there is one; the folder stays.
    static void ClearLog();

    // `seconds` as the time stamp shows it: 12.5 -> "12.5", 1234.5678 -> "1234.568".
    static std::string TimeStamp(float seconds);
};
