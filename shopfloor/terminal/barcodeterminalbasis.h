#pragma once
// TBarcodeTerminalBasis: what the barcode terminals of the work centres
// (TfKostenstellenZeit1, Lunsk and Ostrimo, Qelto) share. Their entry
// fields are checked when the worker leaves them (Tab, Backtab, the mouse,
// the scanner's Enter moving on), not when a check moves the focus on;
// upper-case letters typed anywhere are command letters when the terminal
// takes them; fields are painted white, yellow (accepted) or red (refused);
// notices go to the time-recording notice window.
#include <QList>
#include <QString>

#include "core/forms/quorform_mv.h"
#include "shopfloor/daten/terminaldienst.h"

class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class TBarcodeTerminalBasis : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TBarcodeTerminalBasis(QWidget* owner = nullptr);

    // a command letter on the entry page; true when swallowed
    virtual bool _Befehl(QChar Buchstabe) = 0;
    // the notice of the terminal
    void _Hinweis(const QString& Text, int Millisekunden, THinweis::Farbe Farbe);

protected:
    enum class Farbe { Weiss, Gelb, Rot };
    static void faerben(QLineEdit* feld, Farbe f);
    // An entry field of the form's rows, watched for its leaving, with
    // (`Partner` not null) a read-only field beside it for what it names.
    QLineEdit* eingabefeld(QWidget* Seite, QFormLayout* Felder, const char* Name, const QString& Titel,
                           const char* PartnerName = nullptr, QLineEdit** Partner = nullptr);
    // The period row above a page's list of booked times: `VonText`, the
    // from date, "bis:", the to date and the button "aktualisieren"; the
    // row is added to `Seite`'s layout, the button returned.
    QPushButton* zeitraum(QWidget* Seite, const QString& VonText, QDateEdit*& Von, QDateEdit*& Bis);
    // the occupation kind of that number among those read
    const TBelegart* belegart(int Nummer) const;
    // an entry field got the focus
    virtual void feldBetreten(QLineEdit* Feld) = 0;
    // an entry field left by the worker: its check
    virtual void feldVerlassen(QLineEdit* Feld) = 0;

    void keyPress(mv::vcl::KeyPressArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QList<TBelegart> m_belegarten;
    // no checks while the entry is reset or a dialog moves the focus
    bool m_pruefungAus = false;
    bool m_inPruefung = false;
};
