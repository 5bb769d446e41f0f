<?php

namespace Acme\ChannelBundle\Model;

interface ChannelInterface
{
}
