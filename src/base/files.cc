/*
 * Reads and writes whole files with POSIX calls. OpenForReading checks a file, then ReadOpened
 * copies it (ReadFile, and MappedFile below kSmallestMapped), or MappedFile maps it read-only; Fd
 * closes descriptors on every return path. AtomicFileWriter needs Open, Append and Commit in that
 * order: a uniquely named temporary beside the target is filled, flushed and renamed over it, and
 * a failed step removes it. The rest are stat queries, path helpers and a sweep of stale
 * temporaries.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace scrimlet::base {

namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Folder part used in messages and for the directory fsync: "a/b" gives "a", "x" gives ".", "/x"
// gives "/".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Owns one descriptor and closes it on scope exit, so each early return in the readers releases
// the file; -1 means none.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Opens a regular file of at most `max_bytes` for reading; `st` is its
// status.
Status OpenForReading(const std::string& path, uint64_t max_bytes, Fd& fd, struct stat& st) {
  fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Status::Error(ErrnoText("cannot open", path));
  if (::fstat(fd.get(), &st) != 0) return Status::Error(ErrnoText("cannot stat", path));
  if (!S_ISREG(st.st_mode)) return Status::Error("not a regular file: " + path);
  // The size check uses fstat of the opened descriptor, so it describes the same file that is then
  // read even if the path is replaced meanwhile.
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    return Status::Error("file too large: " + path);
  }
  return Status::Ok();
}

// Reads an opened file whose size fstat gave as `st`, up to `max_bytes`.
Status ReadOpened(const Fd& fd, const struct stat& st, const std::string& path, uint64_t max_bytes,
                  std::string& contents) {
  std::string data;
  // One byte more than fstat said: the read that finds the end then needs
  // no larger buffer, which would copy the whole file once more.
  data.resize(std::min<uint64_t>(static_cast<uint64_t>(st.st_size) + 1, max_bytes));
  size_t done = 0;
  while (true) {
    if (done == data.size()) {
      // The file may have grown since fstat; read what is there, within
      // the cap.
      if (data.size() >= max_bytes) break;
      // Grows in 64 KiB steps; once the buffer reaches max_bytes the loop ends without error, so
      // anything past the cap that appeared after fstat is not read.
      data.resize(std::min<uint64_t>(data.size() + 65536, max_bytes));
    }
    // Example: a 100-byte file gets a 101-byte buffer; after 100 bytes the next read returns 0
    // into the spare byte and the loop ends without growing.
    ssize_t n = ::read(fd.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Error(ErrnoText("cannot read", path));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  data.resize(done);
  contents = std::move(data);
  return Status::Ok();
}

}  // namespace

Status ReadFile(const std::string& path, std::string& contents, uint64_t max_bytes) {
  contents.clear();
  Fd fd(-1);
  struct stat st {};
  if (Status opened = OpenForReading(path, max_bytes, fd, st); !opened.ok()) return opened;
  return ReadOpened(fd, st, path, max_bytes, contents);
}

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
  if (address_ != nullptr) ::munmap(address_, size_);
  address_ = nullptr;
  size_ = 0;
  copy_.clear();
}

Status MappedFile::Open(const std::string& path, uint64_t max_bytes) {
  Close();
  Fd fd(-1);
  struct stat st {};
  if (Status opened = OpenForReading(path, max_bytes, fd, st); !opened.ok()) return opened;
  // An empty file is never mapped, since mmap refuses length 0; data() then returns the empty
  // copy_.
  if (st.st_size == 0) return Status::Ok();
  const auto size = static_cast<size_t>(st.st_size);
  if (size < kSmallestMapped) return ReadOpened(fd, st, path, max_bytes, copy_);
  // Populated at once: the file is read from start to end right away.
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
  if (address == MAP_FAILED) return Status::Error(ErrnoText("cannot read", path));
  address_ = address;
  size_ = size;
  return Status::Ok();
}

Status WriteFileAtomically(const std::string& path, std::string_view contents) {
  AtomicFileWriter writer(path);
  Status status = writer.Open();
  if (status.ok()) status = writer.Append(contents);
  if (status.ok()) status = writer.Commit();
  return status;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
  // Only a writer that never committed still holds a descriptor; Commit and Fail set fd_ to -1, so
  // a renamed file is never unlinked here.
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

Status AtomicFileWriter::Open() {
  // A writer is single-use: temp_ stays set after Commit or Fail, so a second Open is refused.
  if (fd_ >= 0 || !temp_.empty()) return Status::Error("already open: " + path_);
  // mkstemp needs a writable NUL-terminated buffer ending in six X's, which it replaces in place;
  // "a/b.dat" becomes "a/b.dat.tmp-" plus six chosen characters.
  std::vector<char> name(path_.begin(), path_.end());
  const std::string suffix = ".tmp-XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) return Status::Error(ErrnoText("cannot create a file in", FolderOf(path_)));
  temp_.assign(name.data());
  return Status::Ok();
}

Status AtomicFileWriter::Fail(const std::string& what) {
  Status status = Status::Error(ErrnoText(what, temp_));
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  return status;
}

Status AtomicFileWriter::Append(std::string_view data) {
  if (fd_ < 0) return Status::Error("not open: " + path_);
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  return Status::Ok();
}

Status AtomicFileWriter::Commit() {
  if (fd_ < 0) return Status::Error("not open: " + path_);
  // mkstemp creates the file readable by its owner only; the final file gets ordinary 0644
  // permissions.
  if (::fchmod(fd_, 0644) != 0) return Fail("cannot set the mode of");
  // Flushing before the rename means that after a crash the target name holds either the old file
  // or the complete new one.
  if (::fsync(fd_) != 0) return Fail("cannot flush");
  const int fd = fd_;
  // fd_ is cleared before close so a failed close is not repeated by Fail or the destructor; Fail
  // still unlinks the temporary file.
  fd_ = -1;
  if (::close(fd) != 0) return Fail("cannot close");
  if (::rename(temp_.c_str(), path_.c_str()) != 0) return Fail("cannot rename");

  // Make the rename itself durable.
  Fd dir(::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return Status::Ok();
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

FileStamp StampOfFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FileStamp{};
  return FileStamp{static_cast<uint64_t>(st.st_ino),
                   static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                   static_cast<int64_t>(st.st_size)};
}

bool RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Creation errors are ignored; the result rests only on whether a folder is there afterwards, so
  // an existing folder gives true.
  return std::filesystem::is_directory(path, ec);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  // Trailing slashes of the folder (keeping a lone "/") and leading slashes of the name are
  // dropped, so JoinPath("data//", "/x") gives "data/x"; an empty folder gives the bare name.
  std::string out(folder);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  if (out.empty()) return std::string(name.substr(skip));
  out += '/';
  out.append(name.substr(skip));
  return out;
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr size_t kRandom = 6;
  // At least one character must precede the mark: "a.tmp-Ab12Cd" (12 characters) matches,
  // ".tmp-Ab12Cd" (11) does not.
  if (name.size() < kMark.size() + kRandom + 1) return false;
  const std::string_view tail = name.substr(name.size() - kRandom - kMark.size());
  if (tail.substr(0, kMark.size()) != kMark) return false;
  for (char c : tail.substr(kMark.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int RemoveLeftoverTemporaries(const std::string& folder, int64_t min_age_seconds) {
  namespace fs = std::filesystem;
  std::error_code error;
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  // Iteration stops at the first directory error, so a missing folder removes nothing and returns
  // 0.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    if (entry.is_symlink(error) || !IsTemporaryName(entry.path().filename().string())) continue;
    const auto changed = entry.last_write_time(error);
    if (error) {
      error.clear();
      continue;
    }
    if (now - changed < std::chrono::seconds(min_age_seconds)) continue;
    std::error_code ignored;
    // remove_all deletes a work folder with its contents; the count grows by one per entry, not
    // per file inside it.
    if (fs::remove_all(entry.path(), ignored) > 0) ++removed;
  }
  return removed;
}

}  // namespace scrimlet::base
