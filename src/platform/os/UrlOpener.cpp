/*
 * Checks a web address and passes it to an opener program as a single argument. Open validates
 * first, then collects earlier children that have ended, and finally uses the installed launcher
 * or, without one, Spawn. The launcher, program name and running children live in one state shared
 * by all calls; no lock guards it, so calls must not overlap between threads.
 */
#include "platform/os/UrlOpener.h"

#include "platform/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

// POSIX leaves this declaration to the program; Spawn passes it on so that the child inherits the
// environment.
extern char** environ;

namespace engine {

namespace {

struct State {
  UrlLauncher launcher;
  std::string program = "xdg-open";
  std::vector<pid_t> children;  // spawned and not yet reaped
};

// Built on first use, so it is ready even for a call made during static initialization.
State& Global() {
  static State state;
  return state;
}

// Characters an address may hold as written (RFC 3986: unreserved, reserved and '%').
bool IsUrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  // strchr also matches the terminating zero of the set, so a zero byte has to be excluded
  // separately.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool IsHostChar(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.';
}

// A log-safe copy: printable ASCII kept, everything else shown as '?', long text cut.
std::string Printable(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size() && i < 200; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // A line break becomes '?', so a refused address cannot spread over several log lines.
    out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  if (s.size() > 200) out += "...";
  return out;
}

// Accepts a host with an optional port. User names are refused, because '@' is allowed in neither
// part.
bool CheckAuthority(std::string_view a, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string_view host = a, port;
  if (!a.empty() && a.front() == '[') {  // an IPv6 literal
    const size_t close = a.find(']');
    if (close == std::string_view::npos) return fail("unclosed IPv6 address");
    for (char c : a.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return fail("bad character in the IPv6 address");
    if (close == 1) return fail("no host");
    // For "[::1]:8080" the rest is ":8080" and the port "8080". The host is cleared because the
    // brackets' content has been checked already.
    const std::string_view rest = a.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return fail("text after the IPv6 address");
    port = rest.empty() ? rest : rest.substr(1);
    host = {};
    if (!rest.empty() && port.empty()) return fail("empty port");
  } else {
    // Splits at the first colon, so a second one lands in the port and fails the digit check.
    const size_t colon = a.find(':');
    if (colon != std::string_view::npos) {
      host = a.substr(0, colon);
      port = a.substr(colon + 1);
      if (port.empty()) return fail("empty port");
    }
    if (host.empty()) return fail("no host");
    for (char c : host)
      if (!IsHostChar(static_cast<unsigned char>(c))) return fail("bad character in the host name");
    if (host.front() == '.' || host.front() == '-') return fail("bad host name");
  }
  if (port.size() > 5) return fail("bad port");
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return fail("bad port");
  return true;
}

void ReapFinished() {
  auto& kids = Global().children;
  for (size_t i = 0; i < kids.size();) {
    int status = 0;
    // WNOHANG keeps this from blocking; 0 means the child is still running.
    if (waitpid(kids[i], &status, WNOHANG) != 0) {  // finished, or no longer ours
      // The last entry fills the gap, so i stays put to examine it next.
      kids[i] = kids.back();
      kids.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (url.empty()) return fail("empty address");
  if (url.size() > kMaxLength) return fail("address too long");
  for (char c : url)
    if (!IsUrlChar(static_cast<unsigned char>(c)))
      return fail("character not allowed in an address (space, control or non-ASCII)");
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos) return fail("not an http or https address");
  std::string scheme(url.substr(0, sep));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https")
    return fail("only http and https addresses are opened");
  const std::string_view rest = url.substr(sep + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return CheckAuthority(authority, why);
}

bool UrlOpener::Open(std::string_view url) {
  std::string why;
  if (!IsAllowed(url, &why)) {
    log::Warn("URL refused (" + why + "): " + Printable(url));
    return false;
  }
  // Children are collected only here, so one that has ended stays a zombie until the next accepted
  // address.
  ReapFinished();
  const std::vector<std::string> argv{Global().program, std::string(url)};
  const bool started = Global().launcher ? Global().launcher(argv) : Spawn(argv);
  if (!started) log::Warn("URL could not be opened: " + Global().program + " did not start");
  return started;
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv, int* pidOut) {
#ifdef __EMSCRIPTEN__
  (void)argv;
  (void)pidOut;
  return false;  // no processes in a browser; its front end installs a launcher instead
#else
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from argv, which outlives the call. The cast only satisfies the C
  // signature; posix_spawnp does not modify the strings.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // Returns an error number rather than -1, so anything but 0 is a failure. Success means that a
  // process started, not that a page opened.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // A caller that takes the id waits for the child itself; listing it here as well would let
  // ReapFinished take its exit status first.
  if (pidOut)
    *pidOut = pid;
  else
    Global().children.push_back(pid);
  return true;
#endif
}

void UrlOpener::SetLauncher(UrlLauncher launcher) {
  Global().launcher = std::move(launcher);
}
void UrlOpener::SetProgram(std::string program) {
  Global().program = std::move(program);
}
// The reference shows later SetProgram changes; copy the string to keep the old name.
const std::string& UrlOpener::program() {
  return Global().program;
}

}  // namespace engine
