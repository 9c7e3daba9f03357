/*
 * Parses the launch flags and chooses the server addresses. Each table pairs a name with a pointer
 * to a member, so one loop fills every field through options.*field.
 */
#include "app/launch.h"

#include <cstdlib>

#include "base/text.h"

namespace scrimlet::app {

LaunchOptions ParseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions options;
  const std::pair<const char*, std::string LaunchOptions::*> kFlags[] = {
      {"--home", &LaunchOptions::home},
      {"--server", &LaunchOptions::server},
      {"--screenshot", &LaunchOptions::screenshot},
      {"--page", &LaunchOptions::page},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool taken = false;
    for (const auto& [flag, field] : kFlags) {
      const std::string prefix = std::string(flag) + "=";
      // The bare flag takes the next argument; {"--home", "/x"} sets home to "/x" and skips it.
      if (arg == flag) {
        // A flag given as the last argument sets error and returns at once, so later arguments are
        // never read.
        if (i + 1 >= args.size()) {
          options.error = std::string(flag) + " needs a value";
          return options;
        }
        // A repeated flag overwrites its earlier value.
        options.*field = args[++i];
        taken = true;
      } else if (base::StartsWith(arg, prefix)) {
        options.*field = arg.substr(prefix.size());
        taken = true;
      }
      if (taken) break;
    }
    // Unmatched arguments keep their order in rest.
    if (!taken) options.rest.push_back(arg);
  }
  return options;
}

base::ServerConfig LoadServerConfig(const platform::SettingsStore& settings,
                                    const std::string& server) {
  std::string single = server;
  // $SCRIMLET_SERVER is read only when no server argument was given.
  if (single.empty()) {
    if (const char* env = std::getenv("SCRIMLET_SERVER"); env != nullptr) single = env;
  }
  // A value of only whitespace counts as no server.
  if (!base::Trim(single).empty()) return base::ServerConfig::ForServer(single);

  base::ServerConfig config;
  const std::pair<const char*, std::string base::ServerConfig::*> kKeys[] = {
      {"LeagueHostDomain", &base::ServerConfig::league_host_domain},
      {"DefaultServerLabel", &base::ServerConfig::default_server_label},
      {"DynamicLabel", &base::ServerConfig::dynamic_label},
      {"ClipServer", &base::ServerConfig::clip_server},
      {"UpdateServer", &base::ServerConfig::update_server},
      {"DefaultPackageUrl", &base::ServerConfig::default_package_url},
      {"SmileyAddress", &base::ServerConfig::smiley_address},
  };
  for (const auto& [key, field] : kKeys) {
    if (auto value = settings.Value(base::kServersSection, key)) {
      std::string v = base::Trim(*value);
      // A blank setting keeps the default in ServerConfig.
      if (!v.empty()) config.*field = v;
    }
  }
  return config;
}

}  // namespace scrimlet::app
