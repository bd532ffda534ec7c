#pragma once
/// The Pick Up and Group Dialing Modes screen: how the owner's own calls are
/// told apart, and how a group of numbers is dialled. Stores and saves on
/// ENTER; ESC changes nothing.
void openPickUpSetupScreen();
