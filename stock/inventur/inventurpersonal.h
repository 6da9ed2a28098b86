#pragma once
// The counting staff of a count list (INVENTUR_PERSONAL) and the copy of a
// list's head data and staff into a new list.
#include <QList>
#include <QSet>

namespace mv::db {
class Transaction;
}

class TInventurPersonal {
public:
    explicit TInventurPersonal(mv::db::Transaction* transaktion);

    // the employees (PERSNR) of the list, by row number
    QList<int> _Personal_Lesen(int KopfNr);
    // Stores exactly the given employees for the list: rows of others are
    // removed, missing ones added (INVENTUR_PERSONAL_NEXTNUMMER); all or nothing.
    void _Personal_Speichern(int KopfNr, const QSet<int>& PersNr);
    // Copies creator, title, description, areas, sheet formats and the
    // evaluation settings of `QuelleNr` into the head `ZielNr` (year,
    // creation time, state, handheld title, summary and lines stay); the
    // source's staff, to be preselected. False when the source is missing.
    bool _Kopie_Erstellen(int ZielNr, int QuelleNr, QList<int>& Personal);

private:
    mv::db::Transaction* m_t;
};
