#pragma once
// The entry window's header boxes: data field, the caption beside the box, the lookup table (the
// box's Tag) and whether a description label follows. The window lays its header out from them
// and its messages name a box by the caption the clerk reads.
#include <QString>
#include <span>

struct CajaCabecera {
    const char* campo;
    const char* caption;
    const char* tag;
    bool descripcion;
};

std::span<const CajaCabecera> CajasCabecera();

// The caption of a data field (compared ignoring case): a header box's, or the column title of a
// code typed in an article cell. A field with neither keeps its own name.
QString TituloDeCampo(const QString& campo);
