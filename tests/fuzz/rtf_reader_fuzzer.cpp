// The RTF reader on arbitrary bytes; what it read must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "organizer/logic/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const organizer::rtf::Document document = organizer::rtf::read(bytes);
  const QByteArray written = organizer::rtf::write(document);
  // Our writer emits explicit fonts and the reader knows them: a second round changes nothing.
  const organizer::rtf::Document again = organizer::rtf::read(written);
  if (organizer::rtf::write(again) != written) std::abort();
  organizer::rtf::decodePlainText(bytes);
  return 0;
}
