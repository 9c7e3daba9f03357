/*
 * Lists, reads and extracts zip members through libzip functions looked up at run time, not
 * linked. Zip() opens the library once; every path then goes Open → WantedMembers → ReadMember,
 * with each error code turned into a ZipResult by ErrorResult. TargetName and IsSafeMemberName
 * decide which members are taken and under what name, while the size caps are checked twice:
 * against declared sizes before any reading, and against bytes actually read while reading.
 * Archives and member files are closed by unique_ptr deleters that call back into the loaded
 * library.
 */
#include "platform/libzip/libzip_reader.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "base/files.h"
#include "base/text.h"
#include "platform/shared_library.h"

namespace scrimlet::platform {

namespace {

// libzip is opened with the first archive rather than linked: loading it
// and the cryptography library it needs took several milliseconds of
// every start, and most commands read no archive at all.
constexpr char kZipLibrary[] = "libzip.so.4";

struct ZipLibrary {
  bool Open() {
    SharedLibrary library;
    // The chain stops at the first symbol that cannot be found, so Open returns true only when
    // every function pointer below is set.
    return library.Open(kZipLibrary) && library.Find("zip_open", open) &&
           library.Find("zip_discard", discard) &&
           library.Find("zip_get_num_entries", get_num_entries) &&
           library.Find("zip_get_name", get_name) && library.Find("zip_stat_init", stat_init) &&
           library.Find("zip_stat_index", stat_index) && library.Find("zip_get_error", get_error) &&
           library.Find("zip_error_code_zip", error_code_zip) &&
           library.Find("zip_error_init_with_code", error_init_with_code) &&
           library.Find("zip_error_strerror", error_strerror) &&
           library.Find("zip_error_fini", error_fini) &&
           library.Find("zip_fopen_index", fopen_index) && library.Find("zip_fread", fread) &&
           library.Find("zip_file_get_error", file_get_error) && library.Find("zip_fclose", fclose);
  }

  decltype(&::zip_open) open = nullptr;
  decltype(&::zip_discard) discard = nullptr;
  decltype(&::zip_get_num_entries) get_num_entries = nullptr;
  decltype(&::zip_get_name) get_name = nullptr;
  decltype(&::zip_stat_init) stat_init = nullptr;
  decltype(&::zip_stat_index) stat_index = nullptr;
  decltype(&::zip_get_error) get_error = nullptr;
  decltype(&::zip_error_code_zip) error_code_zip = nullptr;
  decltype(&::zip_error_init_with_code) error_init_with_code = nullptr;
  decltype(&::zip_error_strerror) error_strerror = nullptr;
  decltype(&::zip_error_fini) error_fini = nullptr;
  decltype(&::zip_fopen_index) fopen_index = nullptr;
  decltype(&::zip_fread) fread = nullptr;
  decltype(&::zip_file_get_error) file_get_error = nullptr;
  decltype(&::zip_fclose) fclose = nullptr;
};

// The library, opened once for the whole run; nullptr when it cannot be.
const ZipLibrary* Zip() {
  static ZipLibrary library;
  // A function-local static is initialised once, even with several threads, so the library is
  // opened and looked up once; a failure is remembered for the rest of the run.
  static const bool opened = library.Open();
  return opened ? &library : nullptr;
}

struct ArchiveCloser {
  // Runs only on handles that Open obtained, so Zip() is non-null here. zip_discard closes the
  // archive without writing any changes.
  void operator()(zip_t* archive) const { Zip()->discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { Zip()->fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// These codes mean a damaged, truncated or foreign file. They map to kNotZipOrIncomplete; every
// other code maps to kOther.
bool IsDamage(int zip_error) {
  switch (zip_error) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_SEEK:
      return true;
    default:
      return false;
  }
}

// Builds the message "<what>: <libzip's text for the code>", for example "<path>: " followed by
// libzip's text for a damaged archive.
ZipResult ErrorResult(int zip_error, const std::string& what) {
  zip_error_t error;
  Zip()->error_init_with_code(&error, zip_error);
  ZipResult result;
  result.error = IsDamage(zip_error) ? ZipError::kNotZipOrIncomplete : ZipError::kOther;
  result.message = what + ": " + Zip()->error_strerror(&error);
  Zip()->error_fini(&error);
  return result;
}

ZipResult Open(const std::string& path, ArchivePtr& archive) {
  if (Zip() == nullptr) {
    // Tried first, so none of the later code dereferences a null Zip().
    return ZipResult{ZipError::kOther, std::string("cannot open ") + kZipLibrary + ": " + path};
  }
  int error = 0;
  // ZIP_CHECKCONS makes libzip run its consistency checks at open time, so damage shows up here
  // rather than during reading.
  zip_t* handle = Zip()->open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (handle == nullptr) return ErrorResult(error, path);
  archive.reset(handle);
  return ZipResult();
}

// The name under which a member is written, or empty when it is not wanted.
std::string TargetName(const std::string& member, const std::vector<std::string>& only) {
  // Unsafe names are skipped, never rejected as an error, so a member inside a folder is simply
  // left out.
  if (!IsSafeMemberName(member)) return std::string();
  if (only.empty()) return member;
  // Matching ignores case, and the caller's spelling is returned. With only = {"Readme.txt"}, the
  // member "README.TXT" is taken as "Readme.txt".
  const std::string lower = base::LowerCase(member);
  for (const std::string& wanted : only) {
    if (base::LowerCase(wanted) == lower) return wanted;
  }
  return std::string();
}

}  // namespace

bool IsSafeMemberName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Control characters are the bytes below 32; bytes of 128 and above, as in UTF-8 names, are
    // allowed.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

// Lists every entry, safe or not, since nothing is written. names is cleared first, so it is empty
// when the call fails.
ZipResult LibzipReader::List(const std::string& archive_path, std::vector<std::string>& names) {
  names.clear();
  ArchivePtr archive;
  ZipResult opened = Open(archive_path, archive);
  if (!opened.ok()) return opened;
  zip_int64_t count = Zip()->get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = Zip()->get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    // Entries that libzip cannot name are left out rather than failing the list.
    if (name != nullptr) names.emplace_back(name);
  }
  return ZipResult();
}

namespace {

// One wanted member: its index, the name it is taken under, its declared
// size.
struct Wanted {
  zip_uint64_t index = 0;
  std::string target;
  uint64_t size = 0;
};

// The members to take, by the rules of TargetName.
ZipResult WantedMembers(zip_t* archive, const std::string& archive_path,
                        const std::vector<std::string>& only, std::vector<Wanted>& wanted) {
  // A negative count, libzip's error return, means the loop does not run and no member is wanted.
  zip_int64_t count = Zip()->get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    Zip()->stat_init(&st);
    // One entry that cannot be examined fails the whole call; members already collected are then
    // not used.
    if (Zip()->stat_index(archive, index, 0, &st) != 0) {
      return ErrorResult(Zip()->error_code_zip(Zip()->get_error(archive)), archive_path);
    }
    if (st.name == nullptr) continue;
    std::string target = TargetName(st.name, only);
    if (target.empty()) continue;
    // When libzip gives no size, 0 is stored, so ReadMember accepts only an empty body for that
    // member.
    wanted.push_back({index, std::move(target), (st.valid & ZIP_STAT_SIZE) ? st.size : 0});
  }
  return ZipResult();
}

// Reads one member whole; never more than `limit` bytes and never more
// than it declared.
ZipResult ReadMember(zip_t* archive, const Wanted& member, uint64_t limit, std::string& data) {
  // The archive's error is consulted because a failed open leaves no file to ask.
  FilePtr file(Zip()->fopen_index(archive, member.index, 0));
  if (!file) return ErrorResult(Zip()->error_code_zip(Zip()->get_error(archive)), member.target);
  data.clear();
  // 64 KiB on the stack per call. The loop ends only on a zero-length read, which is the end of
  // the member.
  char buffer[65536];
  while (true) {
    zip_int64_t n = Zip()->fread(file.get(), buffer, sizeof buffer);
    if (n < 0)
      return ErrorResult(Zip()->error_code_zip(Zip()->file_get_error(file.get())), member.target);
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
    // Checked after each append, so at most one buffer beyond the limit is held before the error
    // is returned.
    if (data.size() > limit || data.size() > member.size) {
      return ZipResult{ZipError::kNotZipOrIncomplete,
                       "member larger than it says: " + member.target};
    }
  }
  return ZipResult();
}

}  // namespace

ZipResult LibzipReader::Read(const std::string& archive_path, const std::vector<std::string>& only,
                             uint64_t max_total_bytes, std::vector<ZipData>& members) {
  // Cleared first, and filled only at the very end, so on any failure members is empty.
  members.clear();
  ArchivePtr archive;
  ZipResult opened = Open(archive_path, archive);
  if (!opened.ok()) return opened;
  std::vector<Wanted> wanted;
  if (ZipResult found = WantedMembers(archive.get(), archive_path, only, wanted); !found.ok()) {
    return found;
  }
  uint64_t declared = 0;
  // Each size is capped at max_total_bytes + 1 so the sum cannot wrap while still exceeding the
  // cap. With a cap of 100 and sizes 60 and 2^64-1, the sum is 60 + 101 = 161, which is refused.
  for (const Wanted& member : wanted) declared += std::min(member.size, max_total_bytes + 1);
  if (declared > max_total_bytes || declared > max_member_bytes_ * wanted.size()) {
    return ZipResult{ZipError::kOther, "members too large: " + archive_path};
  }
  std::vector<ZipData> read;
  uint64_t left = max_total_bytes;
  for (const Wanted& member : wanted) {
    ZipData data{member.target, std::string()};
    // ReadMember fails once data passes its limit, so no member can take more than `left`, and the
    // subtraction below never goes under zero.
    ZipResult one = ReadMember(archive.get(), member, std::min(left, max_member_bytes_), data.data);
    if (!one.ok()) return one;
    left -= data.data.size();
    read.push_back(std::move(data));
  }
  // Members are handed over only after every one has been read.
  members = std::move(read);
  return ZipResult();
}

ZipResult LibzipReader::Extract(const std::string& archive_path, const std::string& folder,
                                const std::vector<std::string>& only) {
  ArchivePtr archive;
  ZipResult opened = Open(archive_path, archive);
  if (!opened.ok()) return opened;
  std::vector<Wanted> wanted;
  if (ZipResult found = WantedMembers(archive.get(), archive_path, only, wanted); !found.ok()) {
    return found;
  }
  // Members are written one by one. When one fails, the files written before it stay in the
  // folder.
  for (const Wanted& member : wanted) {
    // A member whose declared size is too big is refused before any of it is read; ReadMember's
    // limit also catches one that lies about its size.
    if (member.size > max_member_bytes_) {
      return ZipResult{ZipError::kOther, "member too large: " + member.target};
    }
    std::string data;
    if (ZipResult one = ReadMember(archive.get(), member, max_member_bytes_, data); !one.ok()) {
      return one;
    }
    // Written under the target name, which is the caller's spelling where `only` named it.
    // WriteFileAtomically means each file is there whole or not at all.
    base::Status written = base::WriteFileAtomically(base::JoinPath(folder, member.target), data);
    if (!written.ok()) return ZipResult{ZipError::kOther, written.message()};
  }
  return ZipResult();
}

}  // namespace scrimlet::platform
