// quartermaster in a browser tab: the page asks for a save, the program runs on it, and when it
// ends the page may give it another.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.hpp"
#include "platform/web/page.hpp"
#include "platform/web/run.hpp"
#include "shell/session.hpp"
#include "shell/shell.hpp"

int main() {
  for (;;) {
    const platform::web::page::Chosen save = platform::web::page::nextSave();
    platform::web::startRun();
    shell::resetRun();
    int status = 0;
    try {
      // The save is whatever folder the program runs in.
      if (chdir(save.path.c_str()) != 0) {
        platform::errorLine(save.name + ": " + std::strerror(errno));
        platform::terminate(1);
      }
      platform::setDocumentName(save.name);
      // The user named the folder by picking it.
      shell::startProgram(shell::StartFrom::NamedFolder);
    } catch (const platform::web::Ended& end) {
      status = end.exitCode;
    }
    platform::web::endRun(status);
  }
}
