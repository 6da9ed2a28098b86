#pragma once
// The end of an occupation at the Qelto terminal: good quantity, scrap,
// minutes and a remark. TfZeitVerbrauch2 ("Zeitverbrauch und Menge
// buchen") proposes the minutes from the start to now and takes a pause
// off them (never beyond the proposal); TfZeitverbrauch3 ("Zeitverbrauch
// bei Mehrfachbelegung") takes the minutes the worker types for this order
// of a machine running several. Both hand back the minutes (the
// Auswahl's Nummer, without separators, "Abbruch" when cancelled), the
// good quantity (its Name) and the scrap (its Zusatz), each "0" when empty
// or cancelled, and the remark.
#include <QDateTime>
#include <functional>

#include "shopfloor/terminal/zeitdialog.h"

class QPlainTextEdit;

class TZeitVerbrauchMenge : public TZeitdialog {
    Q_OBJECT
public:
    explicit TZeitVerbrauchMenge(QWidget* owner = nullptr);

    QLineEdit* edMenge;
    QLineEdit* edAusschuss;
    QLineEdit* edIstZeit;
    QPlainTextEdit* edBemerkung;

protected:
    bool verbuchen() override;
    TAuswahl abbruchWerte() const override;
    // a reason the minutes may not be handed back (empty: none)
    virtual QString minutenFehler() const { return QString(); }
    // the refusal of a scrap that is no number
    virtual QString ausschussMeldung() const { return QStringLiteral("fehlerhafte Menge !"); }
    // the hint line and the buttons at the end
    void abschliessen();
};

class TfZeitVerbrauch2 : public TZeitVerbrauchMenge {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitVerbrauch2")
public:
    explicit TfZeitVerbrauch2(QWidget* owner = nullptr);

    // the start of the occupation being ended
    QDateTime Start;
    // the clock (tests set it)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    QLineEdit* edVon;
    QLineEdit* edBis;
    QLineEdit* edSollZeit;
    QLineEdit* edPause;

    void _IstZeit_rechnen();

protected:
    void doShow() override;
    QString minutenFehler() const override { return m_pauseFehler; }
    QString ausschussMeldung() const override { return QStringLiteral("fehlerhafte Ausschuss-Menge !"); }

private:
    QString m_pauseFehler;
};

class TfZeitverbrauch3 : public TZeitVerbrauchMenge {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitverbrauch3")
public:
    explicit TfZeitverbrauch3(QWidget* owner = nullptr);

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};
