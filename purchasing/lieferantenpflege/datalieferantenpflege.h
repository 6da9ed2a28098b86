#pragma once
// T_dataLieferantenpflege: the catalogues purchasing keeps for suppliers:
// evaluation criteria (LIEFBEWERTKRIT, used by LIEFBEWERT.KRITERIUMNR) and
// certifications (ZERTIFIZIERUNGEN, held by suppliers in LIEFZERTIFI; the
// database removes those with the certification).
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// which catalogue
enum class TKatalog { Kriterien, Zertifizierungen };

class T_dataLieferantenpflege : public QObject {
    Q_OBJECT
public:
    explicit T_dataLieferantenpflege(QObject* owner = nullptr);
    ~T_dataLieferantenpflege() override;

    // a new entry of the name (trimmed; Abgebrochen when empty): its NUMMER,
    // or Fehler "Fehler beim Anlegen des Eintrags."
    TErgebnis<int> _Eintrag_Anlegen(TKatalog Katalog, const QString& Name);
    // Abgebrochen when the name is empty; Fehler "Fehler beim Ändern des
    // Eintrags."
    TErgebnis<> _Eintrag_Aendern(TKatalog Katalog, int Nummer, const QString& Name);
    // how many evaluations use the criterion / suppliers hold the
    // certification; Fehler "Fehler beim Ermitteln der Verwendungen." when
    // they cannot be counted
    TErgebnis<int> _Verwendungen(TKatalog Katalog, int Nummer);
    // Deletes the entry; a criterion takes its evaluations along, in the
    // same transaction. When the uses cannot be counted nothing is deleted
    // (that failure is the answer); Fehler "Fehler beim Löschen des
    // Eintrags."
    TErgebnis<> _Eintrag_Loeschen(TKatalog Katalog, int Nummer);

    mv::db::Transaction* ta_Exec;
};
