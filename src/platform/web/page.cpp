// Each call goes to the object the page's script hangs on the module as `page` (site/page.js).
// The ones that wait return to the browser through Asyncify and come back when the page's
// promise settles.
#include "platform/web/page.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

EM_JS(void, jsPresent, (const std::uint8_t* rgba, int top, int bottom, int left, int right), {
  Module.page.present(rgba, top, bottom, left, right);
});
EM_ASYNC_JS(void, jsWait, (double ms), { await Module.page.wait(ms); });
EM_JS(int, jsWritesInPlace, (), { return Module.page.writesInPlace() ? 1 : 0; });
EM_JS(int, jsTakenOver, (), { return Module.page.takenOver() ? 1 : 0; });
// A message in memory the caller frees, or 0 when the write worked.
EM_ASYNC_JS(char*, jsWriteInPlace, (const char* name, const std::uint8_t* bytes, std::size_t size), {
  const why = await Module.page.writeInPlace(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  return why ? allocateUTF8(why) : 0;
});
EM_ASYNC_JS(char*, jsTruncateInPlace, (const char* name, std::size_t length), {
  const why = await Module.page.truncateInPlace(UTF8ToString(name), length);
  return why ? allocateUTF8(why) : 0;
});
EM_ASYNC_JS(char*, jsCreateInPlace, (const char* name), {
  const why = await Module.page.createInPlace(UTF8ToString(name));
  return why ? allocateUTF8(why) : 0;
});
EM_ASYNC_JS(char*, jsRemoveInPlace, (const char* name), {
  const why = await Module.page.removeInPlace(UTF8ToString(name));
  return why ? allocateUTF8(why) : 0;
});
EM_JS(void, jsOfferDownload, (), { Module.page.offerDownload(); });
EM_JS(void, jsShowGraphics, (int shown), { Module.page.showGraphics(shown !== 0); });
EM_JS(void, jsSetTitle, (const char* title), { Module.page.setTitle(UTF8ToString(title)); });
EM_JS(void, jsSetChanges, (const char* lines), { Module.page.setChanges(UTF8ToString(lines)); });
EM_JS(void, jsShowChanges, (), { Module.page.showChanges(); });
EM_JS(void, jsSetEdits, (int undo, int redo), { Module.page.setEdits(undo !== 0, redo !== 0); });
EM_JS(void, jsEnded, (int status), { Module.page.ended(status); });
// The folder's path, its name and the backup to restore, one after the other, in memory the
// caller frees.
EM_ASYNC_JS(char*, jsNextSave, (), {
  const chosen = await Module.page.nextSave();
  return allocateUTF8(chosen.path + String.fromCharCode(0) + chosen.name + String.fromCharCode(0) + (chosen.restore || ""));
});

struct Free {
  void operator()(char* text) const { std::free(text); }
};

// The page's answer to a file operation: "" for done, else why not.
std::string answer(char* why) {
  const std::unique_ptr<char, Free> text(why);
  return text ? std::string(text.get()) : std::string();
}

}  // namespace

namespace platform::web::page {

void present(std::span<const std::uint8_t> rgba, Area area) {
  jsPresent(rgba.data(), area.top, area.bottom, area.left, area.right);
}
void wait(double ms) { jsWait(ms); }
bool writesInPlace() { return jsWritesInPlace() != 0; }
bool takenOver() { return jsTakenOver() != 0; }

std::string writeInPlace(std::string_view diskName, std::span<const std::uint8_t> bytes) {
  return answer(jsWriteInPlace(std::string(diskName).c_str(), bytes.data(), bytes.size()));
}

std::string truncateInPlace(std::string_view diskName, std::size_t length) {
  return answer(jsTruncateInPlace(std::string(diskName).c_str(), length));
}

std::string createInPlace(std::string_view diskName) { return answer(jsCreateInPlace(std::string(diskName).c_str())); }
std::string removeInPlace(std::string_view diskName) { return answer(jsRemoveInPlace(std::string(diskName).c_str())); }

void offerDownload() { jsOfferDownload(); }
void showGraphics(bool shown) { jsShowGraphics(shown ? 1 : 0); }

void setTitle(std::string_view title) {
  const std::string text(title);
  jsSetTitle(text.c_str());
}

void setChanges(std::string_view lines) {
  const std::string text(lines);
  jsSetChanges(text.c_str());
}

void showChanges() { jsShowChanges(); }

void setEdits(bool undo, bool redo) { jsSetEdits(undo ? 1 : 0, redo ? 1 : 0); }

void ended(int status) { jsEnded(status); }

Chosen nextSave() {
  const std::unique_ptr<char, Free> all(jsNextSave());
  const std::string path(all.get());
  const std::string name(all.get() + path.size() + 1);
  return {path, name, std::string(all.get() + path.size() + name.size() + 2)};
}

}  // namespace platform::web::page
