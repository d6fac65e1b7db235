#pragma once
// The fuzz targets: each takes arbitrary bytes to one reader of outside
// input. Any crash, sanitizer report, hang or runaway allocation is a
// finding. `make fuzz` runs each under libFuzzer (fuzzmain.cpp); the tests
// run every input that once failed through them again (regressions/).

#include <QByteArray>

#include <functional>
#include <vector>

namespace vlm::fuzz {

// Once per process, before any target: a headless application, silent
// message boxes, a program folder of its own, a 24-bit screen, the
// program's objects registered.
void setUp(int *argc, char ***argv);

// The document file reader: the whole-file read with every block reader
// and the objects rendered afterwards, the snapshot-only read, and the
// snapshot's picture record.
void documentFile(const QByteArray &bytes);
// The picture decoder on a picture file as a picture record holds it once
// unpacked (BMP, placeable metafile with its bitmaps and brushes, JPEG, GIF),
// under the picture budget of a business card.
void pictureFile(const QByteArray &bytes);
// The rich-text reader; the text is written back, measured and, when
// small, drawn; a merge design read from it is filled with a value.
void richText(const QByteArray &bytes);
// The label-stock catalogue reader on the bytes as its file; every
// category's products listed and each stock selected.
void labelCatalogue(const QByteArray &bytes);
// The readers of stored search conditions and queries; a condition read is
// written back and must read back the same, and a like pattern is matched
// against the text itself.
void searchCondition(const QByteArray &bytes);

// The preferences on the bytes as vlm.ini, and the recent-files list on
// them as res.voi: every setting read, one written and the file saved.
void preferencesFile(const QByteArray &bytes);
// The clip-art gallery's folder reader on the bytes as a picture file of
// the folder under each listed extension: listed, and its thumbnail made.
void clipArtFolder(const QByteArray &bytes);

struct Target {
    const char *name; // the folder of its seeds and regressions
    void (*run)(const QByteArray &bytes);
};
const std::vector<Target> &targets();

} // namespace vlm::fuzz
