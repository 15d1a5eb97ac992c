#pragma once
// Whether the article lines already typed are priced again after the price list changed or the
// customer was replaced by one of another VAT condition, and the re-pricing itself.
class VentanaValidacion;

// EsLista: after a price-list change (asks, then re-totals from the header's class and list);
// otherwise after an account change (asks only when the previous account's VAT condition
// differs and no order is being modified, then runs every article line through the dispatcher
// again, marks lines exempt by law and re-totals). Nothing happens without article lines or
// while the header is being revalidated.
void ValidoSiRecalculaArticulos(VentanaValidacion& v, bool EsLista);
