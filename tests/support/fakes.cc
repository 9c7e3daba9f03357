/*
 * Test doubles for the platform services. The HTTP client answers each URL from a table filled by
 * SetReply or SetFailure and records every request with the cookie it carried. The prompt,
 * password and random doubles pop their answers from queues and fall back to fixed defaults once a
 * queue is empty. The status sink, sound player and clock record what they were given for later
 * checks.
 */
#include "support/fakes.h"

#include <algorithm>

#include "base/files.h"

namespace scrimlet::platform {

void FakeHttpClient::SetReply(const std::string& url, std::string body, int status_code,
                              std::vector<std::string> headers) {
  Entry entry;
  entry.response.status_code = status_code;
  entry.response.body = std::move(body);
  entry.response.header_lines = std::move(headers);
  replies_[url] = std::move(entry);
}

void FakeHttpClient::SetFailure(const std::string& url, const std::string& message) {
  Entry entry;
  entry.fail = true;
  entry.message = message;
  replies_[url] = std::move(entry);
}

// The response is reset first, so a refused or failed URL leaves it empty. A reply with a status
// outside 200-299 is still copied before the error is returned: a 404 reply yields "404 Error"
// with its body kept.
base::Status FakeHttpClient::Answer(const std::string& url, HttpResponse& response) {
  response = HttpResponse();
  auto it = replies_.find(url);
  if (it == replies_.end()) return base::Status::Error("Connection refused");
  if (it->second.fail) return base::Status::Error(it->second.message);
  response = it->second.response;
  if (response.status_code < 200 || response.status_code > 299) {
    return base::Status::Error(std::to_string(response.status_code) + " Error");
  }
  return base::Status::Ok();
}

base::Status FakeHttpClient::Get(const std::string& url, HttpResponse& response) {
  requests_.push_back({"GET", url, "", cookie_});
  return Answer(url, response);
}

base::Status FakeHttpClient::GetToFile(const std::string& url, const std::string& path) {
  requests_.push_back({"GET", url, "", cookie_});
  HttpResponse response;
  base::Status status = Answer(url, response);
  // Removing the file on failure means no stale file from an earlier download is left at the path.
  if (!status.ok()) {
    base::RemoveFile(path);
    return status;
  }
  return base::WriteFileAtomically(path, response.body);
}

base::Status FakeHttpClient::PostForm(const std::string& url, const std::string& body,
                                      HttpResponse& response) {
  // The reply is chosen by URL alone; the body is only recorded.
  requests_.push_back({"POST", url, body, cookie_});
  return Answer(url, response);
}

Answer ScriptedPrompts::AskOkCancel(const std::string& text) {
  questions.push_back(text);
  // An empty queue answers kOk here and kYes in AskYesNoCancel.
  if (answers.empty()) return Answer::kOk;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

Answer ScriptedPrompts::AskYesNoCancel(const std::string& text) {
  questions.push_back(text);
  if (answers.empty()) return Answer::kYes;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

bool ScriptedPrompts::AskPassword(const std::string& caption, const std::string& prompt,
                                  std::string& password) {
  questions.push_back(caption + "|" + prompt);
  // With no password queued the prompt counts as cancelled and the password argument is left
  // untouched.
  if (passwords.empty()) return false;
  password = passwords.front();
  passwords.pop_front();
  return true;
}

void RecordingStatusSink::SetPanelText(int panel, const std::string& html) {
  panels[panel] = html;
  panel_history.emplace_back(panel, html);
}

std::string RecordingStatusSink::PanelText(int panel) const {
  auto it = panels.find(panel);
  return it == panels.end() ? std::string() : it->second;
}

void RecordingSoundPlayer::StartFile(const std::string& path, std::function<void()> finished) {
  played.push_back(path);
  Started(std::move(finished));
}

void RecordingSoundPlayer::StartSilence(int milliseconds, std::function<void()> finished) {
  silences.push_back(milliseconds);
  Started(std::move(finished));
}

void RecordingSoundPlayer::Started(std::function<void()> finished) {
  // Starting a sound drops any held callback without calling it.
  pending_ = nullptr;
  if (hold) {
    pending_ = std::move(finished);
  } else if (finished) {
    finished();
  }
}

bool RecordingSoundPlayer::FinishSound() {
  if (!pending_) return false;
  // The callback is taken out and cleared before it runs, so a callback that starts another sound
  // can hold a new one.
  std::function<void()> finished = std::move(pending_);
  pending_ = nullptr;
  finished();
  return true;
}

void FixedClock::Sleep(int milliseconds) {
  sleeps.push_back(milliseconds);
  // now_ counts in days, so Sleep(1500) advances it by 1.5 seconds' share of a day.
  now_ += milliseconds / 1000.0 / base::kSecondsPerDay;
}

int ScriptedRandom::Next(int range) {
  ranges_asked.push_back(range);
  // A range below 1 is still recorded but consumes no draw.
  if (range < 1) return 0;
  int value = fallback;
  if (!draws.empty()) {
    value = draws.front();
    draws.pop_front();
  }
  // Draws are clamped into the range: a queued 9 with range 5 gives 4, and a negative draw gives
  // 0.
  return std::clamp(value, 0, range - 1);
}

std::optional<std::string> MemorySettingsStore::Value(const std::string& section,
                                                      const std::string& key) const {
  auto it = values.find(section + "/" + key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::SetValue(const std::string& section, const std::string& key,
                                   const std::string& value) {
  values[section + "/" + key] = value;
}

}  // namespace scrimlet::platform
