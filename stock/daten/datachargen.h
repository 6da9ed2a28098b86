#pragma once
// T_dataChargen: the batch data module. Each form that works with batch
// numbers creates its own instance and frees it with itself. The three
// lookups other areas call fail silently (an empty result); the batch
// record routines behind the batch window raise their errors to it.
#include <QObject>
#include <QString>
#include <QStringList>

namespace mv::db {
class Transaction;
}

// CHARGEN: one batch; order, position and supplier -1 when none
struct TChargeSatz {
    int CHARGENNUMMER = -1;
    QString CHARGENNUMMER_LIEFERANT;
    QString TEILENUMMER;
    QString TEILEART;  // "A" article, "M" material
    int BESTELLNR = -1;
    int BESTELLPOS = -1;
    int LIEFERANTNR = -1;
    QString LIEFERSCHEINNR_LIEFERANT;
    QString GELOESCHT = QStringLiteral("N");
    QString BEMERKUNG;
};

class T_dataChargen : public QObject {
    Q_OBJECT
public:
    explicit T_dataChargen(QObject* owner = nullptr);
    ~T_dataChargen() override;

    // at most ten batch numbers of the part, highest first (deleted ones
    // and any part kind included); Like: the text is a LIKE pattern
    Q_INVOKABLE QStringList _Get_Chargen_TeileNr(const QString& TeileNr, bool Like = false);
    // every batch number, ascending
    Q_INVOKABLE QStringList _Get_Chargen();
    // the supplier's batch number; the text stays as it was when the batch
    // does not exist or the read fails
    bool _Get_ChargenNr_Lieferant(int ChargenNr, QString& ChargenNrLieferant);
    Q_INVOKABLE QString _Get_ChargenNr_Lieferant(int ChargenNr);

    // --- the batch record (errors reach the caller) ---------------------------------
    // a new batch number, never one a batch already carries
    int _Chargennummer_NextNummer();
    // false when no batch has the number
    bool _Daten_Ermitteln(int ChargenNr, TChargeSatz& Satz);
    // insert (Neu) or update by CHARGENNUMMER; PROTOKOLL is written empty
    void _Daten_Speichern(const TChargeSatz& Satz, bool Neu);
    // reference checks of the batch window (a blank value passes)
    bool _Bestellung_Existiert(const QString& BestellNr);
    bool _Teil_Existiert(const QString& TeileArt, const QString& TeileNr);
    bool _Lieferant_Existiert(const QString& LieferantNr);

    mv::db::Transaction* ta_Lokal;

private:
    QStringList nummernLesen(const QString& sql, const QVariantMap& werte);
};
