#pragma once
// The look the lists of variant shipping orders share: the number, date and
// deleted cells of a deleted order in light red; the deleted mark as a tick.
namespace mv::comp {
class TwowCustomDBGrid;
}

void geloeschteFaerben_Tarv(mv::comp::TwowCustomDBGrid* Grid);
