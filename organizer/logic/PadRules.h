// The word pad's rules without windows: file names, captions, plain-text files and the window's
// place in the registry.
#pragma once

#include <QByteArray>
#include <QString>

namespace organizer::pad {

// The file dialog filter of Open, Save and Save As.
inline constexpr const char kFileFilter[] = "Text (*.txt);;Rich Text File (*.rtf);;All Files (*)";

// "Document " and the document's number: the caption of a document not yet saved.
QString untitledCaption(int number);
// True when the caption's first eight characters are exactly "Document": Save asks for a name.
bool needsName(const QString& caption);
// True when the trimmed name's last three characters, in lower case, are "rtf".
bool savesAsRichText(const QString& fileName);

// The bytes of a plain-text file for the text: Windows-1252 when every character has a form
// there, UTF-8 otherwise, with CR LF line ends and one CR LF at the end.
QByteArray plainTextFile(const QString& text);

// The pad window's place and size in twips, kept under "Settings" of "Brivo Vel Assistant".
struct Geometry {
  int left = 1000, top = 1000, width = 6500, height = 6500;
  bool operator==(const Geometry&) const = default;
};
inline constexpr int kTwipsPerPixel = 15;
// The stored geometry; a missing or unreadable value takes its default.
Geometry loadGeometry();
void saveGeometry(const Geometry& geometry);

}  // namespace organizer::pad
