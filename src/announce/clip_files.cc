/*
 * Maps words to clip files in a voice folder and judges clip downloads. FetchClip downloads the
 * clip URL into path through the HTTP client and hands the outcome to CheckFetchedClip. There, a
 * file under kMinClipBytes is deleted and reported too small whatever the request status;
 * otherwise the fetch counts only if the request succeeded and the file exists.
 */
#include "announce/clip_files.h"

#include "announce/clip_words.h"
#include "base/files.h"

namespace scrimlet::announce {

std::string ClipFile(const std::string& voice_folder, std::string_view word) {
  const std::string name = ClipName(word);
  // A word without a clip name gives an empty path rather than the folder itself.
  if (name.empty()) return std::string();
  return base::JoinPath(voice_folder, name + ".wav");
}

ClipFetch FetchClip(platform::HttpClient& http, const base::ServerConfig& servers,
                    const std::string& voice, const std::string& file_name,
                    const std::string& path) {
  return CheckFetchedClip(http.GetToFile(base::ClipUrl(servers, voice, file_name), path), path);
}

ClipFetch CheckFetchedClip(const base::Status& got, const std::string& path) {
  if (base::FileExists(path) && base::FileSize(path) < kMinClipBytes) {
    base::RemoveFile(path);
    return ClipFetch::kTooSmall;
  }
  return got.ok() && base::FileExists(path) ? ClipFetch::kFetched : ClipFetch::kFailed;
}

}  // namespace scrimlet::announce
