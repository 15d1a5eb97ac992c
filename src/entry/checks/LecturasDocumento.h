#pragma once
// The rows the save's checks read line by line, read ahead for the whole document: one
// statement per table for the article codes of its lines, kept while LecturasAnticipadas lives.
class FlexGrid;

void LeeLineasPorAdelantado(const FlexGrid& articulos);
