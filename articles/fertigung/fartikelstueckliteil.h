#pragma once
// TFArtikelStueckliTeil ("Stuecklisten - Teil  auswählen:"): other forms
// pick one part from the exploded bill of materials of an article. The
// caller hands it the key (article number, quantity, numbering prefix,
// start number; texts of integers); the picked part number is its choice
// (_Auswahl_Geben; none when no node was selected).
//
// The tree: the article at the top, below every part of every position
// ("P" + position + quantity + number + description), breadth first, with
// the quantities multiplied down the levels; bought parts and services are
// not opened further, and a part already above itself is not opened again.
// Each node carries the part number (key), a type mark ("K", "D", else "A")
// and a numeric tag: prefix, start number and "0" for the top, then one up
// per node.
#include "platform/vcl/form.h"

class QPushButton;
class QTreeWidget;

class TFArtikelStueckliTeil : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelStueckliTeil")
    Q_CLASSINFO("Uebergabe",
                "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3 Formular_Schluessel_4 Auswahl_Nummer")
public:
    static constexpr int RolleSchluessel = Qt::UserRole;
    static constexpr int RolleTyp = Qt::UserRole + 1;
    static constexpr int RolleTag = Qt::UserRole + 2;

    explicit TFArtikelStueckliTeil(QWidget* owner = nullptr);

    void _Baum_Aufbauen(const QString& ArtikelNr, double Menge, const QString& Praefix, const QString& Start);
    void btn_UebernehmenClick();
    // selects every node below the selected one as well
    void _Zweig_Selektieren();

    QTreeWidget* tv_Teile;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
