#pragma once

class AppControl;

// showAlertNetworkExitApplication: tells the user that the app needs the network and ends the
// app once the alert is answered or dismissed. Answers false at once, so that a caller can
// write `return showAlertNetworkExitApplication(app);` where it found no connection.
bool showAlertNetworkExitApplication(AppControl &app);
