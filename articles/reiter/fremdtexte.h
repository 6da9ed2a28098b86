#pragma once
// The foreign-language description and long description of an article in
// one language (table ARTIKEL_BEZEICHNUNG, one row per article and
// language), as the descriptions tab edits them: a row is opened for the
// article and language, typing into an empty language creates the row with
// the next number, and saving posts and commits before another language or
// article is shown.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Transaction;
}

class TArtikelFremdtexte : public QObject {
    Q_OBJECT
public:
    explicit TArtikelFremdtexte(QObject* owner = nullptr);
    ~TArtikelFremdtexte() override;

    // opens the row of the article in the language (a pending edit is saved
    // first); an empty article number only closes the row. When the pending
    // edit cannot be written, the answer tells it and the row stays in edit.
    TErgebnis<> _Bezeichnung_Laden(const QString& ArtikelNr, int Sprache);
    // posts a pending edit, commits and opens the row again; Fehler when
    // posting failed (the edit stays)
    TErgebnis<> _Bezeichnung_Speichern();
    // writes a pending edit and closes the row; an edit that cannot be
    // written is dropped, and the answer tells it
    TErgebnis<> _Schliessen();

    QString artikelNr() const { return m_artikelNr; }
    int sprache() const { return m_sprache; }

    mv::db::Transaction* ta_Lokal;
    mv::db::Query* ibArtikel_Bezeichnung;

private:
    QString m_artikelNr;
    int m_sprache = -1;
};
