// The program's home folder and the folders and files inside it.
//
// Home is `--home DIR`, else $SCRIMLET_HOME, else the user's data folder
// ($XDG_DATA_HOME/Scrimlet or ~/.local/share/Scrimlet). The file names
// inside it are the ones the league files, lists and databases always had.

#ifndef SCRIMLET_APP_FOLDERS_H_
#define SCRIMLET_APP_FOLDERS_H_

#include <string>
#include <string_view>

namespace scrimlet::app {

struct Folders {
  std::string home;      // the program folder
  std::string resource;  // home + "/Resource": packages, databases, statistics
  std::string sounds;    // home + "/Sounds": one folder per voice

  // A file in the home folder.
  std::string HomeFile(std::string_view name) const;
  // A file in the resource folder.
  std::string ResourceFile(std::string_view name) const;
  // The folder of one voice.
  std::string VoiceFolder(std::string_view voice) const;
  // The settings file.
  std::string SettingsFile() const { return HomeFile("scrimlet.ini"); }
};

// Picks the home folder: the flag's value, the environment's, or the
// user's data folder. Never returns an empty text.
std::string ResolveHome(std::string_view home_flag);

// The folder layout under `home`; creates home and its "Resource" folder
// when missing (failures are not reported: later file operations fail
// with their own messages), and removes the temporary files that a run
// killed while writing left in them.
Folders PrepareFolders(const std::string& home);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_FOLDERS_H_
