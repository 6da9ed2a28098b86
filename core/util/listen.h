#pragma once
// String lists filled from a dataset's fields ("text TAB number" lines, as
// the pick lists of the program take them) and freeing of object lists.
#include <QList>
#include <QStringList>

namespace mv::db { class Field; }

// Adds one line per record of the fields' dataset (from the first record):
// the text field's display text, a TAB and the number field's display
// text; the dataset's controls are disabled meanwhile and it is left after
// its last record. With `leeren` the list is emptied first. Returns the
// number of lines added.
int _Liste_Fuellen(QStringList& liste, mv::db::Field& textFeld, mv::db::Field& nummerFeld, bool leeren);
// the same with a first line "ersterText TAB ersterWert" (counted)
int _Liste_Fuellen_Mit_Eintrag(QStringList& liste, mv::db::Field& textFeld, mv::db::Field& nummerFeld,
                               const QString& ersterText, const QString& ersterWert, bool leeren);

// Frees every object of the list from the last to the first, then the list;
// nothing for an absent list.
template <class T>
void _Liste_Freigeben(QList<T*>*& liste)
{
    if (!liste)
        return;
    for (qsizetype i = liste->size() - 1; i >= 0; --i)
        delete liste->at(i);
    delete liste;
    liste = nullptr;
}
