<?php

class VendorPeer extends BaseVendorPeer
{
}
