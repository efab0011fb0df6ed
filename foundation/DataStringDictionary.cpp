/*
 * Builds a table that pairs fixed substrings with two-character codes, and shortens or restores a
 * text by one whole-text replacement per entry. An entry's code comes from its place in the array,
 * while the later sort settles only the order of replacement. No table is kept here: the caller
 * builds one and passes it to both directions.
 */
#include "DataStringDictionary.h"

#include <algorithm>

namespace {

// In order of creation: the code of each follows from its place here.
const char *const substrings[] = {
    // The rich-text header of QTextDocument::toHtml, without its line breaks.
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">"
    "p, li { white-space: pre-wrap; }</style></head><body style=\" font-family:",
    "Times New Roman",
    "1,0,0,0",
    "Arial",
    ",255",
    "|><|",
    "|>|>",
    "=T|><|",
    "=F|><|",
    ",0,0,0,0",
    "Cambria",
    "<|Rec=",
    "font-size:",
    "font-weight:",
    "font-style:normal;",
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:",
    "0.5pt,",
    " 255,",
    "Tahoma",
    "195",
    "1pt",
    "2pt",
    " color:#000000;",
    "</span></p></body></html>",
    "MS Shell Dlg",
    "+",
    "</p></body></html>",
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;",
    "-qt-block-indent:0; text-indent:0px;\">",
    "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846",
};

} // namespace

DataStringDictionary dataStringDictionary()
{
    DataStringDictionary dictionary;
    ushort place = 0;
    for (const char *substring : substrings) {
        // The first entry gets U+00A4 U+00C0, "Times New Roman" U+00A4 U+00C1, the thirtieth
        // U+00A4 U+00DD. Inserting or moving an array entry would shift the codes after it.
        const QChar code[2] = {QChar(0x00A4), QChar(ushort(0x00C0 + place++))};
        dictionary.append({QString::fromLatin1(substring), QString(code, 2)});
    }
    // Codes are already assigned, so sorting cannot change them. Longer substrings must go first:
    // "=T|><|" contains "|><|" and would never match once that had been replaced.
    std::stable_sort(
        dictionary.begin(), dictionary.end(), [](const DataStringCode &a, const DataStringCode &b) {
            return a.substring.size() > b.substring.size();
        });
    return dictionary;
}

void compressDataString(const DataStringDictionary &dictionary, QString &text)
{
    // The substrings are plain ASCII, so later passes cannot match inside a code that is already
    // inserted.
    for (const DataStringCode &entry : dictionary)
        text.replace(entry.substring, entry.code);
}

void expandDataString(const DataStringDictionary &dictionary, QString &text)
{
    // No substring holds U+00A4, so an expansion cannot create a new code.
    for (const DataStringCode &entry : dictionary)
        text.replace(entry.code, entry.substring);
}
