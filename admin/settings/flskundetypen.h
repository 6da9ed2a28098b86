#pragma once
// "Konfiguration - Lieferscheintypen Lieferschein an Kunde"
// (LIEFERSCHEIN_KUNDE_TYPEN): the types of delivery notes to customers with
// their font and background colours. A type that delivery notes use is
// drawn in red and can be neither edited nor deleted. The dialog's
// "Speichern" only posts; "Aktualisieren" and the page's end commit.
#include "admin/settings/einstellungsseite.h"

class QComboBox;

// Windows colour values (blue, green and red bytes) and colours
QColor _Farbe_Aus_Windows(int Wert);
int _Windows_Aus_Farbe(const QColor& Farbe);

class TFSystem_Einstellung_LSKundeTypen : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystem_Einstellung_LSKundeTypen(QWidget* owner = nullptr);

    int _Get_LieferscheinTyp_AnzahlVerwendet(const QString& Typ);
    void _Set_Zeilenauswahl(bool Zeilenauswahl);
    // posts a pending change (no commit)
    Q_INVOKABLE void _Daten_Speichern();
    // the settings dialog's "Speichern": _Daten_Speichern
    void Seite_Speichern() override { _Daten_Speichern(); }
    bool _Daten_Oeffnen() override;

    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();
    void Aktualisieren();

    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    QComboBox* cbx_Schriftfarbe;
    QComboBox* cbx_Hintergrundfarbe;

protected:
    void FormCreate() override;
    void doShow() override;

private:
    void farbenZeigen();
    void farbeSetzen(const char* Feld, QComboBox* Box);
    bool m_zeigen = false;
};
