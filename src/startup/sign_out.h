#pragma once

class Application;

namespace SignOut {

// The data side of signing out, in this order: the usage statistics are uploaded for the user
// still signed in, the device file is written again for that user, the customer's documents, coupons and cart
// records are emptied (the cart table itself stays), the remembered credentials are deleted,
// nobody is signed in, and the agreed-products rules fall back to the edition's values.
// An upload that fails keeps its rows for the next one; the sign-out goes on.
void run(Application &application);

} // namespace SignOut
