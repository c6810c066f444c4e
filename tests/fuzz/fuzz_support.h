#pragma once
// What the fuzz targets of engine data share: a quiet log, a private temporary folder and one-time set-up.
#include <string>

namespace lk::fuzz {

/// Once per process: the log's terminal output off (bad data is the normal input here), bad data never
/// fatal, and every engine, tween and flowchart component type registered.
void SetUpOnce();

/// A fresh folder under the system's temporary folder for this process, removed when it exits; every file
/// a target writes goes below it.
const std::string& TempFolder();

/// Removes everything inside the temporary folder (between inputs, so each one starts from nothing).
void EmptyTempFolder();

/// Writes bytes to a file below the temporary folder; false when the write failed.
bool WriteTempFile(const std::string& name, const std::string& bytes);

/// Ends one input: the log's in-memory records are dropped so a long run does not grow.
void EndInput();

}  // namespace lk::fuzz
