// The tagged save-file library: files of named records in one folder, addressed by
// identifiers "file" (the whole file) or "file?tag=record". Every write replaces the whole
// file atomically and durably; a damaged file is reported as invalid data, never read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/io/FileOps.h"
#include "engine/save/SaveContainer.h"
#include "engine/save/SaveData.h"

namespace engine {

enum class SaveError {
  None,
  NotFound,       // no such file or record
  InvalidData,    // the file is damaged, or a record does not fit its save type
  IoError,        // the file system refused a read or a write
  NoSaveType,     // the value's class has no registered save type
  BadIdentifier,  // not a usable "file" or "file?tag=record" identifier
  TooLarge,       // the value or the file exceeds the library's bounds
};

const char* saveErrorName(SaveError error);

struct SaveResult {
  SaveError error = SaveError::None;
  std::string message;

  bool ok() const { return error == SaveError::None; }
  explicit operator bool() const { return ok(); }
  bool invalidData() const { return error == SaveError::InvalidData; }
};

struct SaveIdentifier {
  std::string file;
  std::string tag;  // empty: the file's default record
  bool hasTag = false;
};

// False when the identifier cannot name a file of the save folder.
bool parseSaveIdentifier(std::string_view id, SaveIdentifier& out, std::string& why);

class SaveFiles {
 public:
  SaveFiles(std::filesystem::path folder, const SaveTypes& types, FileOps& ops = realFileOps());

  // A file: it exists. A record: its file exists and holds it; a damaged file counts as
  // holding every record, so that the load reports the damage as invalid data.
  bool exists(std::string_view id);

  template <typename T>
  SaveResult save(std::string_view id, const T& value) {
    const SaveTypeBase* type = types_.find(typeid(T));
    if (type == nullptr) return failure(SaveError::NoSaveType, id, std::string("no save type for ") + typeid(T).name());
    SaveWriter writer(types_);
    type->writeAny(writer, &value);
    if (!writer.ok()) return failure(SaveError::NoSaveType, id, writer.error());
    return saveRecord(id, writer.take());
  }

  // Encodes a value as a record of the given tag, appended to `into`, for replaceFile.
  template <typename T>
  SaveResult record(std::string_view tag, const T& value, std::vector<SaveRecord>& into) {
    const SaveTypeBase* type = types_.find(typeid(T));
    if (type == nullptr) return failure(SaveError::NoSaveType, tag, std::string("no save type for ") + typeid(T).name());
    SaveWriter writer(types_);
    type->writeAny(writer, &value);
    if (!writer.ok()) return failure(SaveError::NoSaveType, tag, writer.error());
    into.push_back({std::string(tag), writer.take()});
    return {};
  }
  // Replaces a whole file by these records, written into the twin file `twin` (flushed), which
  // is then renamed over it: after a crash at any moment the file holds its old records or
  // exactly these. The old file is not read; the twin is gone afterwards.
  SaveResult replaceFile(std::string_view file, std::string_view twin, const std::vector<SaveRecord>& records);

  // Loads a record into an existing object. The object changes only when the whole record
  // was read: on any error it keeps its state.
  template <typename T>
  SaveResult load(std::string_view id, T& into) {
    const SaveTypeBase* type = types_.find(typeid(T));
    if (type == nullptr) return failure(SaveError::NoSaveType, id, std::string("no save type for ") + typeid(T).name());
    std::vector<std::uint8_t> payload;
    SaveResult result = loadRecord(id, payload);
    if (!result) return result;
    T copy = into;
    SaveReader reader(types_, payload.data(), payload.size());
    type->readAny(reader, &copy);
    if (reader.failed()) return failure(SaveError::InvalidData, id, reader.error());
    into = std::move(copy);
    return {};
  }

  // Deletes a file, or one record of it. Deleting a record of a damaged file deletes the file.
  SaveResult remove(std::string_view id);
  // Renames a file, replacing any file of the new name in the same step.
  SaveResult rename(std::string_view from, std::string_view to);

  // Removes the temporary files a write cut short left in the folder (a crash, a full disk);
  // returns how many. Meant for the start, before any write.
  int removeStaleTemporaries();

  // The record names of an intact file (empty for a missing or damaged one).
  std::vector<std::string> tags(std::string_view file);

  const std::filesystem::path& folder() const { return folder_; }
  const SaveTypes& types() const { return types_; }

 private:
  SaveResult saveRecord(std::string_view id, std::vector<std::uint8_t> payload);
  SaveResult loadRecord(std::string_view id, std::vector<std::uint8_t>& payload);
  // Reads and checks one file. NotFound when missing.
  SaveResult readFile(const SaveIdentifier& id, std::vector<SaveRecord>& records);
  SaveResult writeFile(const SaveIdentifier& id, const std::vector<SaveRecord>& records, const std::string& temp = {});
  std::string pathOf(const std::string& file) const;
  SaveResult failure(SaveError error, std::string_view id, std::string why);

  std::filesystem::path folder_;
  const SaveTypes& types_;
  FileOps& ops_;
};

}  // namespace engine
