#pragma once
// TFPlantafel_SystemEinstellung: the planning board's settings dialog. It
// shows the settings the board's settings module holds on three pages
// (basic settings, board settings, colours), writes them to Plantafel.ini
// with "Speichern" and asks on closing when something changed. Colours
// and the panel on non-working time are changed in administrator mode only.
#include <QHash>
#include <QStringList>

#include "platform/vcl/form.h"

class QButtonGroup;
class QComboBox;
class QPushButton;
class QTabWidget;
class T_dataPlantafel;

class TFPlantafel_SystemEinstellung : public mv::vcl::Form {
    Q_OBJECT
public:
    TFPlantafel_SystemEinstellung(QWidget* owner, T_dataPlantafel& Einstellungen, bool Administrator);

    // the board's time-scale choices (display name, tab, name)
    void _Zeitskalen_Uebernehmen(const QStringList& Eintraege);
    // the shown values into the settings module and the file; false when a
    // field holds no number or writing failed (the changed flag stays)
    bool _Einstellungen_Uebernehmen();
    bool Geaendert() const { return m_geaendert; }

    // a control by its name
    QWidget* Feld(const QString& Name) const { return m_felder.value(Name); }
    QComboBox* cbx_ZeitSkala = nullptr;
    QButtonGroup* rg_LayerText = nullptr;
    QButtonGroup* rg_BezugDatum = nullptr;
    QPushButton* btn_Speichern = nullptr;
    QPushButton* btn_Schliessen = nullptr;
    QTabWidget* pgc_Seiten = nullptr;
    QWidget* pnl_ArbeitsfreiBeruecksichtigen = nullptr;
    QWidget* pnl_FarbHinweis = nullptr;
    QList<QWidget*> m_farbPanels;

protected:
    void doShow() override;

private:
    void fuellen();
    T_dataPlantafel& m_einstellungen;
    bool m_administrator;
    bool m_geaendert = false;
    QHash<QString, QWidget*> m_felder;  // by control name
    QHash<QString, QString> m_schluessel;  // control name -> setting
};
