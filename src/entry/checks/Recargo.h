#pragma once
// The card surcharge line of the other-concepts grid, emptied so that the next payment works it
// out again.
class FlexGrid;

// Empties the detail, amount and amount-with-VAT cells of every row whose detail is "Recargo"
// (ignoring case); the rows stay.
void EliminaRecargo(FlexGrid& otros);
