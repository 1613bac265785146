#pragma once
// Rich text format (RTF) for Qt's QTextDocument: reading what word processors and rich edit
// controls write, and writing documents that they read back.
//
// The reader takes paragraphs (alignment, indents, spacing, line spacing, tab stops, direction),
// character formats (font from the font table, size, colours from the colour table, bold,
// italic, underline styles, strike-out, super- and subscript, capitals), bulleted and numbered
// lists (from the list table, from old-style paragraph numbering, or guessed from the number
// text a writer put before the item), tables, hyperlink fields, PNG and JPEG pictures, line
// breaks, tabs and the special characters. Text is decoded from the code page of its font's
// character set (\fcharset, \cpg, \ansicpg) or taken from \uN. Headers, footers, footnotes,
// comments, hidden text, style sheets and document information are left out; other
// destinations the reader does not know are skipped when marked ignorable (\*) and read as text
// otherwise, as readers of the format are meant to.
//
// The writer produces RTF 1.x that other readers show the same way: font and colour tables, a
// list table and each item's number text, every run in a group of its own, non-ASCII text as \uN
// with its code page 1252 byte or '?' after it for readers without Unicode, pictures as PNG.
// ReadRtf(WriteRtf(document)) keeps the text and the formatting listed above; what RTF cannot
// say (overline, sizes finer than half a point, spanned table cells) is left out.
//
// Hostile input is safe: the reader never recurses, nests groups only to kRtfMaxGroupDepth (deeper
// braces are counted, their content read into the enclosing group), clamps every numeric
// parameter, and bounds tables, font, colour and list tables, pictures and every text it
// collects besides the document's own. Safe to call from any thread with its own documents;
// none of the functions needs a QGuiApplication.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace ks {

// The deepest group nesting the reader keeps state for.
inline constexpr int kRtfMaxGroupDepth = 512;
// A table grows to this many columns at most; further cells of a row continue the last one.
inline constexpr int kRtfMaxTableColumns = 64;
// Cells in all the tables of one document; rows past it are read as paragraphs with tabs
// between their cells.
inline constexpr int kRtfMaxTableCells = 65536;
// A picture larger than this many pixels, or with more bytes than kRtfMaxPictureBytes, is
// left out, as are the pictures past kRtfMaxDocumentPicturePixels in all.
inline constexpr qint64 kRtfMaxPicturePixels = qint64{16} * 1024 * 1024;
inline constexpr qint64 kRtfMaxDocumentPicturePixels = 4 * kRtfMaxPicturePixels;
inline constexpr qint64 kRtfMaxPictureBytes = qint64{32} * 1024 * 1024;

// Whether the bytes begin as an RTF document does: "{\rtf" after optional white space.
bool IsRtf(const QByteArray& bytes);

// Replaces the document's content with the RTF document in `rtf`. False, with the document left
// as it was, when the bytes are not RTF. A truncated document gives what it holds.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);

// The document as RTF.
QByteArray WriteRtf(const QTextDocument& document);

// The text of an RTF document: paragraphs and line breaks as '\n', table cells separated by
// tabs and rows by '\n', list items with the number or bullet their writer put before them.
// Bytes that are not RTF are taken as UTF-8 text and returned as they are.
QString RtfToPlainText(const QByteArray& rtf);

}  // namespace ks
