#pragma once
// TZeitdialog: what the time and quantity dialogs of the barcode terminals
// share. They book nothing: "verbuchen" (Return, the default button) hands
// the values to the terminal in the program-wide hand-over values, Escape
// or "Abbrechen" hands back "Abbruch" in Auswahl_Nummer, the window's close
// button hands back nothing. F8 in the work-centre field opens the list of
// work centres; a quantity that is no number is refused at its field.
#include "core/forms/quorform_mv.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

class TZeitdialog : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TZeitdialog(QWidget* owner = nullptr);

    QPushButton* btnVerbuchen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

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

    // checks and hands the values back; false keeps the dialog open
    virtual bool verbuchen() = 0;
    // what a cancelled dialog hands back besides "Abbruch"
    virtual void abgebrochen() {}
    void keyDown(mv::vcl::KeyEventArgs& args) override;

    bool Gebucht = false;

private:
    void abbrechen();

    QLineEdit* m_kostenstelle = nullptr;
    bool m_pruefen = false;
};
