#pragma once
// TFVkArtListe ("Übersicht über Artikel der Vorkalkulation"): picks one or
// several pre-calculation articles (VKARTIKEL) by customer, number,
// description, type and group. "Übernehmen" hands over the marked articles
// in mark order (Gewaehlte_Eintraege; the last marked one as its choice:
// number, description, unit as Zusatz, with its type and record number);
// with one row and no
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
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QStringList Gewaehlte_Eintraege READ Gewaehlte_Eintraege)
    Q_PROPERTY(QString Gewaehlte_Als_Text READ Gewaehlte_Als_Text)
    Q_PROPERTY(QString Artikeltyp READ Artikeltyp)
    Q_PROPERTY(int Gewaehlt_Nummer READ Gewaehlt_Nummer)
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
    // the picked numbers as one text ("VK-1", "VK-3")
    QString Gewaehlte_Als_Text() const;
    // type letter and record number (VKARTIKEL.NUMMER) of the last marked one
    QString Artikeltyp() const { return m_artikeltyp; }
    int Gewaehlt_Nummer() const { return m_nummer; }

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
    QString m_artikeltyp;
    int m_nummer = 0;
    bool m_zuruecksetzen = true;
};
