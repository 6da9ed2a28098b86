#pragma once
// TfZeitVerbrauch and TfZeitVerbrauch4 ("Zeitverbrauch und Menge buchen"):
// the end of a run at a barcode terminal. TfZeitVerbrauch shows the minutes
// from the start of the occupation to now, takes a pause off them and lets
// the worker edit the order position's production info;
// TfZeitVerbrauch4 shows the net working minutes of the work centre
// (without the pauses of its calendar). Both hand back the actual minutes
// (the Auswahl's Nummer, without separators), the quantity (its Name, "0"
// when empty, and Menge) and the remark. Negative minutes are never handed
// back.
#include <QDateTime>
#include <functional>
#include <memory>

#include "shopfloor/terminal/zeitdialog.h"

class QTextEdit;
class TZeitdialogDaten;

class TZeitVerbrauchBasis : public TZeitdialog {
    Q_OBJECT
public:
    explicit TZeitVerbrauchBasis(QWidget* owner, bool mitPause);
    ~TZeitVerbrauchBasis() override;

    // the start of the terminal's current occupation
    QDateTime Start;
    // the clock (tests set it)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    QLineEdit* edVon;
    QLineEdit* edBis;
    QLineEdit* edIstZeit;
    QLineEdit* edMenge;
    QLineEdit* edBemerkung;

protected:
    bool verbuchen() override;
    // a reason the minutes may not be handed back (empty: none)
    virtual QString minutenFehler() const { return QString(); }

    std::unique_ptr<TZeitdialogDaten> m_daten;
    QDateTime m_jetzt;
};

class TfZeitVerbrauch : public TZeitVerbrauchBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitVerbrauch")
public:
    explicit TfZeitVerbrauch(QWidget* owner = nullptr);

    // the terminal's order number and position
    int AuftragNr = 0;
    int AuftragPos = 0;

    QLineEdit* edSollZeit;
    QLineEdit* edPause;
    QTextEdit* reProduktionsInfo;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    QString minutenFehler() const override;

private:
    void _IstZeit_rechnen();

    int m_aufposNummer = 0;
    QString m_produktionsInfo;  // as read
    QString m_pauseFehler;
};

class TfZeitVerbrauch4 : public TZeitVerbrauchBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitVerbrauch4")
public:
    explicit TfZeitVerbrauch4(QWidget* owner = nullptr);

    // the work centre of the occupation
    int KostenStNr = 0;

protected:
    void doShow() override;
};
