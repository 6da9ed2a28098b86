#pragma once
// "Konfiguration - Artikeltypen" (ARTIKELTYP): the codes stored in
// ARTIKEL.TYP. A type that articles use is drawn in red and can be neither
// edited nor deleted; a type whose use could not be counted counts as used.
#include "admin/settings/einstellungsseite.h"

class TFSystemEinstellungArtikeltypen : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungArtikeltypen(QWidget* owner = nullptr);

    // articles of the type; -1 when that could not be counted (reported)
    int _Get_ArtikelTyp_AnzahlVerwendet(const QString& ArtikelTyp);
    // false: cell editing, true: row selection
    void _Set_Zeilenauswahl(bool Zeilenauswahl);
    void _Artikeltyp_Neu();
    void _Artikeltyp_Bearbeiten();
    void _Artikeltyp_Loeschen();
    void _Artikeltypen_Laden();

    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;

protected:
    void doShow() override;

private:
    bool aenderbar() const;
};
