// vantor-zone: the local zone server for development.
//   vantor-zone [--data FOLDER] [--assets FOLDER] [--host ADDRESS] [--port PORT] [--gm ACCOUNT]... [--gm-all]
// --data    the players' store (default $XDG_DATA_HOME/vantor-zone, else ~/.local/share/vantor-zone)
// --assets  the install folder whose design tables it reads (default: the build's own, ../../src/vantor/assets
//           from this program); its deployment.conf gives the default address and port
// --port 0 takes a free port; the first line written names the address it listens on.
// --gm      an account (login id) whose GM console lines this server runs; repeat for more; none by default
// --gm-all  every account's GM console lines run (a development server)
// --help    prints the options and exits
// SIGUSR1 writes one line of where the answers since the last such line waited (WaitStats).
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PlayerStore.h"
#include "ZoneServer.h"
#include "app/base/DeploymentSettings.h"

namespace fs = std::filesystem;

namespace {

vt::zone::ZoneServer* g_server = nullptr;

void onSignal(int) {
    if (g_server) g_server->stop();
}

void onWaitsWanted(int) {
    if (g_server) g_server->tellWaits();
}

std::string defaultDataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "vantor-zone").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/vantor-zone").string();
    return "vantor-zone-data";
}

std::string defaultAssets() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / ".." / "src" / "vantor" / "assets").lexically_normal().string();
}

constexpr const char* kUsage =
    "usage: vantor-zone [--data FOLDER] [--assets FOLDER] [--host ADDRESS] [--port PORT] [--gm ACCOUNT]... [--gm-all]\n"
    "                   [--help]\n";

int usage(const char* why) {
    std::fprintf(stderr, "vantor-zone: %s\n%s", why, kUsage);
    return 64;
}

int help() {
    std::fputs(kUsage, stdout);
    std::fputs("  --data FOLDER     the players' store, zone.db (default $XDG_DATA_HOME/vantor-zone, else\n"
               "                    ~/.local/share/vantor-zone)\n"
               "  --assets FOLDER   the install folder whose design tables it reads (default: the build's own);\n"
               "                    its deployment.conf gives the default address and port\n"
               "  --host ADDRESS    the IPv4 address to listen on (default: the deployment's default server)\n"
               "  --port PORT       the port to listen on; 0 takes a free one, named by the line \"listening on\"\n"
               "  --gm ACCOUNT      an account (login id) whose GM console lines this server runs; repeat for more\n"
               "  --gm-all          every account's GM console lines run (a development server)\n"
               "  --help            this text\n"
               "A store that is damaged or cannot be written stops the server with one line and exit status 2;\n"
               "a design table the server reads that is missing or unreadable, with its name and exit status 3.\n"
               "SIGUSR1 writes a line \"waits: ...\" of where the answers since the last one waited.\n",
               stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vt::zone::ZoneServerOptions o;
    o.dataFolder = defaultDataFolder();
    o.assetsFolder = defaultAssets();
    o.requireDesignTables = true;
    std::string host, port;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return help();
        if (a == "--gm-all") {
            o.gmEveryAccount = true;
            continue;
        }
        if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
        std::string v = argv[++i];
        if (a == "--data") o.dataFolder = v;
        else if (a == "--assets") o.assetsFolder = v;
        else if (a == "--host") host = v;
        else if (a == "--port") port = v;
        else if (a == "--gm") o.gmAccounts.insert(v);
        else return usage(("unknown option " + a).c_str());
    }
    // The default server entry of the deployment settings, unless given.
    std::ifstream conf(fs::path(o.assetsFolder) / vt::DeploymentSettings::FILE_NAME);
    vt::DeploymentSettings d =
        conf ? vt::DeploymentSettings::parse(std::string(std::istreambuf_iterator<char>(conf), {})) : vt::DeploymentSettings{};
    o.host = host.empty() ? d.defaultServerIp : host;
    int p = d.defaultServerPort;
    if (!port.empty()) {
        char* end = nullptr;
        long n = std::strtol(port.c_str(), &end, 10);
        if (*end || n < 0 || n > 65535) return usage("the port is a number from 0 to 65535");
        p = static_cast<int>(n);
    }
    o.port = static_cast<uint16_t>(p);
    // The sockets and the players' encoding on threads of their own beside the loop.
    o.ioThreads = 2;
    o.encodeThreads = 3;
    // Every connection is a descriptor: the soft limit (often 1,024) is raised to the hard one.
    if (rlimit r{}; ::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
    try {
        vt::zone::ZoneServer server(o);
        g_server = &server;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGUSR1, onWaitsWanted);
        server.run();
        g_server = nullptr;
        server.log("stopped");
        server.flushLog(true);
    } catch (const vt::zone::StoreError& e) {
        std::fprintf(stderr, "vantor-zone: %s\n", e.what());
        return 2;
    } catch (const vt::zone::DesignTableError& e) {
        std::fprintf(stderr, "vantor-zone: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantor-zone: %s\n", e.what());
        return 1;
    }
    return 0;
}
