/*
 * Copies addresses into the cart header, which holds a fiscal address and a delivery address side
 * by side. fillDefaultAddress sets both on a fresh header, and the other functions each replace
 * one of them.
 */
#include "sales/cart_delivery_address.h"

namespace CartDeliveryAddress {

void takeFiscalAddress(CartHeader &header, const Customer &customer)
{
    header.domicili = customer.domicili;
    header.ciutat = customer.ciutat;
    header.provincia = customer.provincia;
    header.cp = customer.cp;
    header.pais = customer.pais;
    header.telefon = customer.telefon;
}

void deliverToFiscalAddress(CartHeader &header, const Customer &customer)
{
    header.dom_entrega = customer.domicili;
    header.pob_entrega = customer.ciutat;
    header.cp_entrega = customer.cp;
    header.pais_entrega = customer.pais;
    header.pro_entrega = customer.provincia;
    header.tel_entrega = customer.telefon;
    header.nom_entrega = customer.nom_comercial;
    // No code means that no stored address is in use; deliverTo always sets one, 0 when the
    // address has none.
    header.codigo_entrega.reset();
}

void deliverTo(CartHeader &header, const DeliveryAddress &address)
{
    header.dom_entrega = address.dom_entrega;
    header.pob_entrega = address.pob_entrega;
    header.pro_entrega = address.pro_entrega;
    header.cp_entrega = address.cp_entrega;
    header.pais_entrega = address.pais_entrega;
    header.tel_entrega = address.tel_entrega;
    header.pers_entrega = address.pers_entrega;
    header.nom_entrega = address.nom_entrega;
    header.codigo_entrega = address.codigo_entrega.value_or(0);
}

void fillDefaultAddress(SalesContext &context)
{
    CartHeader &header = context.data.cartHeader;
    // The street alone tells whether the header was filled, so a later call keeps the delivery
    // address and observation entered since.
    if (!header.domicili.isEmpty())
        return;
    takeFiscalAddress(header, context.data.customer);
    // The first address marked as default wins, and without one the delivery fields stay as they
    // were.
    for (const DeliveryAddress &address : std::as_const(context.data.deliveryAddresses)) {
        if (address.defecte == 1) {
            deliverTo(header, address);
            break;
        }
    }
    header.observacions.clear();
}

} // namespace CartDeliveryAddress
