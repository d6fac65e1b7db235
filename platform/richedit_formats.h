#pragma once
// What the rich-text box's document keeps in its formats, made alike by the
// reader, the writer and the box: a character format's font, and the lists
// that bullet paragraphs stand in.

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextList>

namespace vlm {

// Sets the format's font family. The name is also kept as a property of its
// own that the document's table of formats tells apart: the family alone (a
// list of names) counts the same there for every font, and a text of
// thousands of fonts would have each new format compared with all of them.
void setFontName(QTextCharFormat &format, const QString &name);

// The paragraph made a bullet paragraph: added to the list given, which
// the paragraph follows, or to a new disc list when there is none or it
// holds enough already; the list it is in. Adding to a list costs what the
// list holds, so a long run of bullets is kept in short lists, which show
// and are written the same as one.
QTextList *addBullet(const QTextBlock &block, QTextList *list);

} // namespace vlm
