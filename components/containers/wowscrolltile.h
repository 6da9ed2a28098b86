#pragma once
// TwowScrollTile: a scroll box whose designed child controls are hidden
// templates. AddTile copies a template with all its named child controls
// (class, stored properties, layout) into a tile named after a key; the box
// lays the tiles out in columns and rows.
//
//   tiles->Content() holds the templates (named child widgets, e.g. "pnlPaket"
//   with "lblPaket" and "edMenge"); tiles->Loaded() hides them.
//   tiles->OnCopyControl = [](QWidget* templ, QWidget* copy, const QString& key) { …connect handlers… };
//   tiles->AddTile("pnlPaket", "17");           // "pnlPaket_17" with "lblPaket_17", "edMenge_17"
//   auto* ed = tiles->FindTileControl("17", edMenge);
//
// Event handlers are connections in Qt and cannot be read off a widget: a
// form wires the copies in OnCopyControl. Classes without a copy recipe of
// their own are made through a recipe registered with RegisterTileCloner or
// a Q_INVOKABLE constructor (QWidget* parent).
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

namespace mv::comp {

class TwowScrollTile : public QScrollArea {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowScrollTile")
public:
    explicit TwowScrollTile(QWidget* parent = nullptr);
    ~TwowScrollTile() override;

    // the client that holds templates and tiles
    QWidget* Content() const { return m_content; }
    // hides the templates (every direct child of the client that is no tile)
    void Loaded();

    int Rows = 0;       // kept with the form; no effect
    int Columns = -1;   // tiles per row; -1 all in one row
    int MarginTop = 0;
    int MarginLeft = 5;

    // -1 when the key has a tile; else the position of the new tile. A
    // template name that names no child of the client raises ComponentError.
    int AddTile(const QString& templateName, const QString& key);
    void RemoveTile(const QString& key);
    void ClearTiles();
    int TileCount() const { return int(m_tiles.size()); }
    QString GetTileKeyByIndex(int index) const;
    QWidget* GetTileByIndex(int index) const;
    // the copy of a template control in the tile of the key
    QWidget* FindTileControl(const QString& key, QWidget* templateControl) const;
    // the key whose "_" + key ends the control's name (the last tile wins)
    QString GetTileKey(const QWidget* control) const;
    void ArrangeTiles();

    // called for every control copied (the tile and its children)
    std::function<void(QWidget* templ, QWidget* copy, const QString& key)> OnCopyControl;

    using TileCloner = std::function<QWidget*(QWidget* templ, QWidget* parent)>;
    // a recipe for making an empty widget of a class (by its C++ class name)
    static void RegisterTileCloner(const QString& className, TileCloner cloner);

private:
    QWidget* copyControl(QWidget* templ, QWidget* parent, const QString& key);
    struct Tile {
        QString key;
        QPointer<QWidget> control;
    };
    QWidget* m_content;
    QList<Tile> m_tiles;
};

} // namespace mv::comp
