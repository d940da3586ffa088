// The browser's picture of the history it keeps: a program of its own, which the page loads
// when its "A lista képe" button is pressed, hands the stored bytes (`Module.bytes`) and is
// handed back (`Module.showPicture`) the very page `tombi --analyse --html` writes. The
// terminal's game has the command line for it.
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "analysis/analysis_html.h"

// clang-format off
EM_JS(int, pagePictureLength, (), { return Module.bytes.length; });
EM_JS(void, pagePictureBytes, (void* bytes), { HEAPU8.set(Module.bytes, bytes); });
EM_JS(void, pageShowPicture, (const char* html, int length), {
  Module.showPicture(new TextDecoder().decode(HEAPU8.subarray(html, html + length)));
});
// clang-format on

// Called by the page once the program has loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void tombiShowHistoryPicture() {
  std::string bytes(static_cast<std::size_t>(pagePictureLength()), '\0');
  pagePictureBytes(bytes.data());
  const std::string page = tombi::historyPage(bytes, "tombi.hst");
  pageShowPicture(page.data(), static_cast<int>(page.size()));
}
