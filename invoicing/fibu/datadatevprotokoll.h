#pragma once
// T_dataDatevProtokoll: the log of the DATEV batch runs (DATEV_PROTOKOLL)
// and the folders of the EXTF batch files.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace fibu {
struct FibuOrdner;
}

class T_dataDatevProtokoll : public QObject {
    Q_OBJECT
public:
    explicit T_dataDatevProtokoll(QObject* owner = nullptr);
    ~T_dataDatevProtokoll() override;

    // One log row in the module's own transaction, committed; true. A
    // failure to store is raised (mv::db::Error or std::exception).
    bool _Protokoll_Anlegen(const QString& ExportVon, const QString& Geprueft, const QString& ExportBelege,
                            const QString& ExportText, const QString& ProtokollText, int ExportNummer, int ExportArt,
                            const QDateTime& BuchungenBis, const QDateTime& BuchungenVon, const QDateTime& ExportDatum);

    // Creates the EXTF folder tree below DatevPfad and the two invoice
    // folders of the settings when missing, and an empty
    // EXTF_Buchungsstapel.csv in each invoice folder that has none; when
    // that fails, refused with the message that names the folder.
    static TErgebnis<> _EXTF_Verzeichnisse_Pruefen(const fibu::FibuOrdner& Ordner);

    mv::db::Transaction* ta_Temp = nullptr;
};
