#pragma once
// TZeitdialog: what the time and quantity dialogs of the barcode terminals
// share. They book nothing: "verbuchen" (Return, the default button) hands
// the values back on the dialog itself (Werte; each dialog names what its
// Auswahl carries), Escape or "Abbrechen" hands back the number "Abbruch",
// the window's close button hands back nothing. F8 in the work-centre field
// opens the list of work centres; a quantity that is no number is refused
// at its field.
#include "core/forms/quorform_mv.h"
#include "core/launcher/formuebergabe.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

// What a time dialog handed back, read before the dialog is freed.
struct TZeitwerte {
    TAuswahl Auswahl;
    double Menge = 0;
    QString Bemerkung;

    // cancelled with Escape or "Abbrechen"
    bool Abgebrochen() const { return Auswahl.Nummer == QLatin1String("Abbruch"); }
    // handed back by "verbuchen"
    bool Gebucht() const { return Auswahl.Gewaehlt && !Abgebrochen(); }
};

class TZeitdialog : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TZeitdialog(QWidget* owner = nullptr);

    QPushButton* btnVerbuchen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // what the dialog handed back (its Auswahl not Gewaehlt: closed by the
    // window's button); the quantity 0 when none was typed
    TZeitwerte Werte() const { return {_Auswahl_Von(this), m_menge, m_bemerkung}; }

protected:
    // the two buttons at the end of the layout
    void knoepfeAnlegen(QBoxLayout* layout, const QString& verbuchen = QStringLiteral("verbuchen"),
                        const QString& abbrechen = QStringLiteral("Abbrechen"));
    // the field in which F8 opens the work-centre list
    void kostenstellenFeld(QLineEdit* feld);
    // The quantity as typed: empty becomes "0" (after trimming when asked);
    // no number gives "fehlerhafte Menge !" and the focus stays there.
    bool mengePruefen(QLineEdit* feld, bool trimmen = true,
                      const QString& meldung = QStringLiteral("fehlerhafte Menge !"));
    // the quantity field checked when the focus leaves it
    void mengeBeimVerlassen(QLineEdit* feld, bool trimmen = true,
                            const QString& meldung = QStringLiteral("fehlerhafte Menge !"));

    // checks and hands the values back (zurueckgeben); false keeps the dialog open
    virtual bool verbuchen() = 0;
    void zurueckgeben(const TAuswahl& Werte, double Menge = 0, const QString& Bemerkung = QString());
    // what a cancelled dialog hands back: "Abbruch", and more where a dialog says so
    virtual TAuswahl abbruchWerte() const { return TAuswahl(QStringLiteral("Abbruch")); }
    void abbruchZurueckgeben() { zurueckgeben(abbruchWerte()); }
    void keyDown(mv::vcl::KeyEventArgs& args) override;

    bool Gebucht = false;

private:
    void abbrechen();

    QLineEdit* m_kostenstelle = nullptr;
    bool m_pruefen = false;
    double m_menge = 0;
    QString m_bemerkung;
};
