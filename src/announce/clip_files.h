// Where the clips of a voice are kept and how a missing one is fetched
// from the clip server.

#ifndef SCRIMLET_ANNOUNCE_CLIP_FILES_H_
#define SCRIMLET_ANNOUNCE_CLIP_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/server_addresses.h"
#include "platform/http_client.h"

namespace scrimlet::announce {

// A reply smaller than this is an error page, not a clip.
inline constexpr int64_t kMinClipBytes = 2000;

// The clip file of a word in a voice folder: ClipName(word) + ".wav";
// empty when the word has no clip name.
std::string ClipFile(const std::string& voice_folder, std::string_view word);

// How fetching a clip went.
enum class ClipFetch {
  kFetched,   // the file is there now
  kFailed,    // the request failed (network error or refusal)
  kTooSmall,  // the reply was too small to be a clip and was deleted
};

// Downloads the clip `file_name` ("word.wav") of `voice` from the clip
// server into `path`. A failed request or a reply under kMinClipBytes
// leaves no file behind.
ClipFetch FetchClip(platform::HttpClient& http, const base::ServerConfig& servers,
                    const std::string& voice, const std::string& file_name,
                    const std::string& path);

// How a download of a clip into `path` went, given how its request ended;
// a reply too small to be a clip is deleted.
ClipFetch CheckFetchedClip(const base::Status& got, const std::string& path);

}  // namespace scrimlet::announce

#endif  // SCRIMLET_ANNOUNCE_CLIP_FILES_H_
