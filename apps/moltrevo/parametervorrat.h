#pragma once
// The settings loader of _dataGlobal asks the parameter store (T_dataSystem)
// for some 110 parameters one by one, and the store reads and checks each in
// transactions of its own: more than 200 transactions at every start, each
// writing the database header (synchronously, with forced writes). While the
// main window loads the settings, the program block hands the loader this
// front instead: it reads every stored parameter once, in one transaction,
// and answers from those rows where the store would only have read them. A
// parameter whose row is missing, whose default differs from the given one
// or whose value is "_NULL" goes to the store, which creates or corrects the
// row as ever.
#include <QHash>
#include <functional>
#include <QString>

#include "core/data/systemparameterquelle.h"

namespace mv::db {
class Database;
class Transaction;
}

class TParameterVorrat : public SystemParameterQuelle {
public:
    // `speicher` answers what the rows do not; `datenbank` is asked on the
    // first question (nullptr: every question goes to the store). When
    // `laufende` names a transaction already running on that connection
    // (the main window's), the rows are read in it: a transaction of their
    // own would cost a start and a commit, each a synchronous write of the
    // database.
    TParameterVorrat(SystemParameterQuelle& speicher, std::function<mv::db::Database*()> datenbank,
                     std::function<mv::db::Transaction*()> laufende = nullptr);

    QString _Get_SystemParameter_Standardwert(const QString& name) override;
    QString _Get_SystemParameter(const QString& name, const QString& standard) override;

    // questions the rows answered (for the tests)
    int Beantwortet() const { return m_beantwortet; }

private:
    void einlesen();

    struct Zeile {
        QString wert;
        QString standard;
        bool doppelt = false;
    };
    SystemParameterQuelle& m_speicher;
    std::function<mv::db::Database*()> m_datenbank;
    std::function<mv::db::Transaction*()> m_laufende;
    QHash<QString, Zeile> m_zeilen;
    bool m_gelesen = false;
    int m_beantwortet = 0;
};
