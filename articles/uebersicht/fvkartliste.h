#pragma once
// TFVkArtListe ("Übersicht über Artikel der Vorkalkulation"): picks one or
// several pre-calculation articles (VKARTIKEL) by customer, number,
// description, type and group. "Übernehmen" hands over the marked articles
// in mark order (Gewaehlte_Eintraege, Auswahl_Nummer/_Name/_Zusatz of the
// last marked one, the program-wide hand-over block); with one row and no
// mark that row is taken; with several rows and no mark it asks for a
// choice.
#include <QStringList>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFVkArtListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtListe")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz Uebergabe_Text_1 Uebergabe_Text_2 "
                             "Uebergabe_Text_3 Uebergabe_Zahl_1")
    Q_PROPERTY(QStringList Gewaehlte_Eintraege READ Gewaehlte_Eintraege)
public:
    Q_INVOKABLE explicit TFVkArtListe(QWidget* owner = nullptr);
    ~TFVkArtListe() override;

    // presets the customer (kept when the window is shown) and searches when asked
    Q_INVOKABLE void _Kunde_Waehlen(const QString& kundenNr, bool suchen);
    Q_INVOKABLE void _Aktualisieren();
    void Filter_Zuruecksetzen();
    // ticks the row at a place of the list (its "Auswahl")
    void Markieren(int zeile, bool an);
    void Abbrechen();
    QStringList Gewaehlte_Eintraege() const { return m_ergebnis; }

    QComboBox* LCKunde;
    QLineEdit* edt_ArtikelNr;
    QLineEdit* edt_Bezeichnung;
    QRadioButton* rb_Alle;
    QRadioButton* rb_Baugruppe;
    QRadioButton* rb_Einzelteil;
    QRadioButton* rb_Kaufteil;
    QComboBox* cb_Gruppe;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* brArtikel;
    QPushButton* BtLoeschen;
    QPushButton* AdvGlowBtn_Uebernehmen;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    // the rows as read (with the fields the list does not show)
    QList<QVariantMap> m_zeilen;
    // the marked rows (places in m_zeilen) in the order they were marked
    QList<int> m_markiert;
    QStringList m_ergebnis;
    bool m_zuruecksetzen = true;
};
