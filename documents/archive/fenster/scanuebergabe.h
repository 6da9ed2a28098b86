#pragma once
// The scan companion hand-over: the window "... Übergabe an
// Dokumentenarchivierung (ScanSnap)" (TFDokIndex_ScanSnap) with the rows of
// identifier/value pairs a business form hands over, sent in one line to
// the companion; its opener, the data module TDM_ExtendedSideBar (one
// window at a time); and the archive's side of the hand-over other areas
// reach through core/launcher (TArchivuebergabe: this window and the
// filing of a printed document).
#include <QList>
#include <QObject>
#include <QStringList>

#include "core/launcher/archivuebergabe.h"
#include "platform/vcl/form.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// one row of index data
struct TScanIndexZeile {
    bool Select = true;
    QString DATEN_TYP;
    bool READ_ONLY = false;
    QString POSITION, NAME, WORT_LISTE;
    QStringList BEZEICHNER, WORT;   // up to five pairs
};

class TFDokIndex_ScanSnap : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDokIndex_ScanSnap(QWidget* owner = nullptr);
    ~TFDokIndex_ScanSnap() override;

    QString ErstelltVon, GruppenText, DatumText, BelegNr;
    int GruppenNr = -1;
    int VorgangId = -1;

    // one row (kind, chosen, read-only, position, caption, identifiers, values); a row equal
    // in caption and values (case ignored) is taken once
    void _Indexdaten_Hinzufuegen(const QString& Art, bool Ausgewaehlt, bool NurLesen, int Position,
                                 const QString& Name, const QStringList& Bezeichner,
                                 const QStringList& Werte);
    // the chosen rows' pairs sent to the companion
    bool _Indexdaten_Senden();
    const QList<TScanIndexZeile>& Zeilen() const { return m_zeilen; }

    // the one open window (nullptr when none)
    static TFDokIndex_ScanSnap* Offen();

    QTreeWidget* grd_Index;
    QPlainTextEdit* mem_KeyWords;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Senden;

private:
    void zeigen();
    QList<TScanIndexZeile> m_zeilen;
};

class TDM_ExtendedSideBar : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_ExtendedSideBar(QObject* owner = nullptr);

    // opens the window unless one is open (the callers' order of the texts)
    void _ScanSnap_Uebergabe_Oeffnen(int GruppenNr, const QString& Datum, const QString& BelegNr,
                                     const QString& GruppenText);
};

class TArchivuebergabe : public IArchivuebergabe {
public:
    // the hand-over window opened through the program's TDM_ExtendedSideBar
    // (a missing one named), the rows added to it (or to the one already
    // open) and shown; false when no window came
    bool Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                        const QList<TArchivIndexZeile>& Zeilen) override;
    // the program's archive module files it under the record key in the
    // group, no case, no key words; nothing without the module
    TErgebnis<> Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                            const QString& Felder, const QString& Werte) override;
};
